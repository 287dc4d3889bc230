// An empty Qt Widgets window, shown and closed as `zimu --quit-when-shown` is:
// the start-up that the operator window is measured against.
#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::printf("shown %lld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()) * 1000000LL);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
