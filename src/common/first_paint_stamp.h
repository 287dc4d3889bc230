#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>

namespace zimu {

// Installed on a window: prints "shown" and the wall clock in ns to stdout when the
// window is first painted, the moment the operator sees it, then ends the program
// as soon as its event loop runs, so that a benchmark can time a start-up from
// outside the process.
class FirstPaintStamp : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !stamped_) {
            stamped_ = true;
            std::printf("shown %lld\n",
                        static_cast<long long>(QDateTime::currentMSecsSinceEpoch()) * 1000000LL);
            std::fflush(stdout);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool stamped_ = false;
};

}  // namespace zimu
