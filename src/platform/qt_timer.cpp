#include "qt_timer.h"

namespace tovel {

QtTimer::QtTimer(const QString& name) {
    timer_.setObjectName(name);
    timer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, which would cut the 150 ms reply time-out short.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (callback_) callback_();
    });
}

void QtTimer::start(int milliseconds) { timer_.start(milliseconds); }
void QtTimer::stop() { timer_.stop(); }
bool QtTimer::isActive() const { return timer_.isActive(); }
void QtTimer::setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

}  // namespace tovel
