#pragma once
// Virtual time for tests: a clock with scheduled events and one-shot timers
// on it, so that waits of seconds run at once and in a fixed order.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "base/timer.h"

namespace tovel::testing {

using Micros = int64_t;

class VirtualClock {
public:
    Micros now() const { return now_; }

    uint64_t schedule(Micros at, std::function<void()> action) {
        const uint64_t id = ++lastId_;
        events_.emplace(std::make_pair(std::max(at, now_), id), std::move(action));
        return id;
    }
    void cancel(uint64_t id) {
        for (auto it = events_.begin(); it != events_.end(); ++it)
            if (it->first.second == id) {
                events_.erase(it);
                return;
            }
    }
    // Runs events in time order until done() holds, nothing is left or the limit passes.
    void runUntil(const std::function<bool()>& done, Micros limit) {
        const Micros end = now_ + limit;
        while (!done() && !events_.empty() && events_.begin()->first.first <= end) {
            auto it = events_.begin();
            now_ = it->first.first;
            auto action = std::move(it->second);
            events_.erase(it);
            action();
        }
    }
    void runFor(Micros span) {
        const Micros end = now_ + span;
        runUntil([] { return false; }, span);
        now_ = std::max(now_, end);
    }

private:
    Micros now_ = 0;
    uint64_t lastId_ = 0;
    std::map<std::pair<Micros, uint64_t>, std::function<void()>> events_;
};

class VirtualTimer : public Timer {
public:
    explicit VirtualTimer(VirtualClock& clock) : clock_(clock) {}
    void start(int milliseconds) override {
        stop();
        id_ = clock_.schedule(clock_.now() + Micros{milliseconds} * 1000, [this] {
            id_ = 0;
            if (callback_) callback_();
        });
    }
    void stop() override {
        if (id_) clock_.cancel(id_);
        id_ = 0;
    }
    bool isActive() const override { return id_ != 0; }
    void setCallback(std::function<void()> callback) override { callback_ = std::move(callback); }

private:
    VirtualClock& clock_;
    std::function<void()> callback_;
    uint64_t id_ = 0;
};

}  // namespace tovel::testing
