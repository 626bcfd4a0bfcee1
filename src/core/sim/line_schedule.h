#pragma once
// The timing of a serial line between the program and the emulated radio.
//
// A pseudo-terminal moves bytes at once; a real line at 9600 baud takes 10 bits
// (start, 8 data, stop) per byte. The schedule gives every byte the program
// writes the time it would have reached the radio, and every byte the radio
// sends (echo and reply) the time it would have reached the program. The
// simulator hands a byte to the radio at its arrival time and writes a byte to
// the pseudo-terminal at its delivery time. Times are nanoseconds on any
// monotonic clock; nothing here reads a clock or sleeps.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>

#include "sim/emulated_radio.h"

namespace tovel::sim {

using Nanos = int64_t;

inline constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
inline constexpr Nanos kNanosPerSecond = 1'000'000'000;

// Time of one byte on the line: 1041667 ns at 9600 baud.
Nanos byteDuration(int baud);

struct LineTiming {
    Nanos byteTime = byteDuration(9600);
    Nanos replyDelay = 0;           // the radio's time to think before its reply starts
    Nanos splitPause = 40'000'000;  // between the parts of a split reply
};

struct TimedByte {
    uint8_t byte = 0;
    Nanos at = 0;
};

class LineSchedule {
public:
    explicit LineSchedule(LineTiming timing) : timing_(timing) {}

    // Bytes the program wrote, found on the line at now. Each takes one byte time
    // on the line after the one before it, so a frame written at once arrives
    // byte by byte, its last byte one frame time after now.
    void sent(std::span<const uint8_t> bytes, Nanos now);

    // The next byte to reach the radio, and when.
    std::optional<Nanos> nextArrival() const;
    TimedByte takeArrival();

    // What the radio put on the line when a byte reached it at `at`: the echo
    // follows the bytes as they come; a reply starts once the request is
    // complete and the line back is free, its parts a pause apart.
    void radioSaid(const LineOutput& out, Nanos at);

    // When the next byte reaches the program.
    std::optional<Nanos> nextDelivery() const;
    // Bytes that have reached the program by now, in order.
    link::Bytes takeDelivered(Nanos now);

    // Time at which the line towards the program is free again.
    Nanos returnLineFree() const { return returnFree_; }
    // Nothing in flight in either direction.
    bool idle() const { return toRadio_.empty() && toProgram_.empty(); }
    const LineTiming& timing() const { return timing_; }

private:
    void queueBack(uint8_t byte, Nanos at);

    LineTiming timing_;
    std::deque<TimedByte> toRadio_;
    std::deque<TimedByte> toProgram_;
    Nanos outboundFree_ = INT64_MIN;  // arrival of the last byte from the program
    Nanos returnFree_ = INT64_MIN;    // delivery of the last byte to the program
};

// Hands every byte that has reached the radio by now to it, one at a time, and
// schedules what it says from that byte's own arrival time (so a late caller
// does not shift the replies). heard, when set, sees each byte and the radio's
// answer to it. Returns the number of bytes handed over.
using HeardByte = std::function<void(const TimedByte& byte, const LineOutput& out)>;
int deliverToRadio(LineSchedule& line, EmulatedRadio& radio, Nanos now, const HeardByte& heard = {});

}  // namespace tovel::sim
