// An empty Qt Widgets window, shown and closed as `zimu --quit-when-shown` is:
// the start-up that the operator window is measured against.
#include <QApplication>
#include <QWidget>

#include "common/first_paint_stamp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    zimu::FirstPaintStamp firstPaint;
    window.installEventFilter(&firstPaint);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
