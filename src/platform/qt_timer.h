#pragma once
// A one-shot timer on the Qt event loop of the user-interface thread.
#include <QTimer>

#include "base/timer.h"

namespace tovel {

class QtTimer : public Timer {
public:
    // name becomes the QTimer's object name ("WaitTimer"); parent owns nothing here.
    explicit QtTimer(const QString& name = {});

    void start(int milliseconds) override;
    void stop() override;
    bool isActive() const override;
    void setCallback(std::function<void()> callback) override;

    QTimer& timer() { return timer_; }

private:
    QTimer timer_;
    std::function<void()> callback_;
};

}  // namespace tovel
