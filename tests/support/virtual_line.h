#pragma once
// A serial line to the emulated radio in virtual time: a serial port whose
// bytes take 9600-baud time on the wire in both directions, on the virtual
// clock of support/virtual_clock.h.
#include <algorithm>
#include <cstdint>

#include "link/serial_port.h"
#include "sim/emulated_radio.h"
#include "support/fake_serial_port.h"
#include "support/virtual_clock.h"

namespace tovel::testing {

inline constexpr Micros kByteTime = 1042;  // 10 bits at 9600 baud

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
