#pragma once
// A one-shot timer on the user-interface thread. start() (re)arms it, stop()
// disarms it; the callback runs once when the time has passed.
#include <functional>

namespace tovel {

class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setCallback(std::function<void()> callback) = 0;
};

}  // namespace tovel
