#pragma once
// A serial line to the emulated radio in virtual time: a clock with scheduled
// events, one-shot timers on it, and a serial port whose bytes take 9600-baud
// time on the wire in both directions.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "link/serial_port.h"
#include "link/timer.h"
#include "sim/emulated_radio.h"
#include "support/fake_serial_port.h"

namespace tovel::testing {

using Micros = int64_t;
inline constexpr Micros kByteTime = 1042;  // 10 bits at 9600 baud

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

// How the port tells of arrivals: once the receive threshold is reached, or
// on every byte whatever the threshold (as ports that know no threshold do).
enum class Notify { AtThreshold, EveryByte };

class VirtualSerialPort : public FakeSerialPort {
public:
    VirtualSerialPort(VirtualClock& clock, sim::EmulatedRadio& radio)
        : FakeSerialPort(0), clock_(clock), radio_(radio) {}

    Notify notify = Notify::AtThreshold;
    Micros radioDelay = 2000;   // the radio's time to think before it answers
    Micros splitPause = 40000;  // between the two parts of a split reply

protected:
    void carry(std::span<const uint8_t> bytes) override {
        Micros at = std::max(clock_.now(), txFree_);
        for (uint8_t b : bytes) {
            at += kByteTime;
            clock_.schedule(at, [this, b] { toRadio(b); });
        }
        txFree_ = at;
    }
    bool callbackDue() const override {
        return notify == Notify::EveryByte || (threshold_ > 0 && input_.size() >= threshold_);
    }

private:
    void toRadio(uint8_t b) {
        const uint8_t one[] = {b};
        sim::LineOutput out = radio_.receive(one);
        if (!out.echo.empty()) toProgram(out.echo, clock_.now());
        bool first = true;
        for (const auto& part : out.reply) {
            toProgram(part, first ? clock_.now() + radioDelay : rxFree_ + splitPause);
            first = false;
        }
    }
    void toProgram(const link::Bytes& bytes, Micros from) {
        Micros at = std::max({from, clock_.now(), rxFree_});
        for (uint8_t b : bytes) {
            at += kByteTime;
            clock_.schedule(at, [this, b] {
                const uint8_t one[] = {b};
                deliver(one);
            });
        }
        rxFree_ = at;
    }

    VirtualClock& clock_;
    sim::EmulatedRadio& radio_;
    Micros txFree_ = 0;
    Micros rxFree_ = 0;
};

}  // namespace tovel::testing
