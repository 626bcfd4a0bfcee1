/*
 * Works out when each byte crosses the simulated serial line. Bytes from the program queue toward
 * the radio one byte time apart. What the radio echoes or replies queues toward the program behind
 * anything already on its way back. deliverToRadio drains arrivals into the radio and feeds its
 * output back through radioSaid.
 */
#include "sim/line_schedule.h"

#include <algorithm>

namespace tovel::sim {

Nanos byteDuration(int baud) {
    if (baud <= 0) return 0;
    // Rounded to the nearest nanosecond; the error stays far below a microsecond
    // over a whole memory transfer.
    return (kBitsPerByte * kNanosPerSecond + baud / 2) / baud;
}

void LineSchedule::sent(std::span<const uint8_t> bytes, Nanos now) {
    for (uint8_t b : bytes) {
        // outboundFree_ starts at INT64_MIN, so the first byte starts at now. Two bytes written at
        // time 0 arrive at one and at two byte times.
        outboundFree_ = std::max(now, outboundFree_) + timing_.byteTime;
        toRadio_.push_back({b, outboundFree_});
    }
}

std::optional<Nanos> LineSchedule::nextArrival() const {
    if (toRadio_.empty()) return std::nullopt;
    return toRadio_.front().at;
}

// The deque must not be empty here, so callers check nextArrival first.
TimedByte LineSchedule::takeArrival() {
    TimedByte b = toRadio_.front();
    toRadio_.pop_front();
    return b;
}

void LineSchedule::queueBack(uint8_t byte, Nanos at) {
    toProgram_.push_back({byte, at});
    returnFree_ = at;
}

void LineSchedule::radioSaid(const LineOutput& out, Nanos at) {
    // An echoing cable returns each byte as it passes; it can only be held up by
    // bytes still on their way back.
    for (uint8_t b : out.echo) queueBack(b, std::max(at, returnFree_ + timing_.byteTime));
    bool first = true;
    for (const link::Bytes& part : out.reply) {
        // Each later part begins one split pause after the previous part's last byte.
        Nanos start = first ? std::max(at + timing_.replyDelay, returnFree_) : returnFree_ + timing_.splitPause;
        first = false;
        for (uint8_t b : part) {
            start += timing_.byteTime;
            queueBack(b, start);
        }
    }
}

std::optional<Nanos> LineSchedule::nextDelivery() const {
    if (toProgram_.empty()) return std::nullopt;
    return toProgram_.front().at;
}

link::Bytes LineSchedule::takeDelivered(Nanos now) {
    link::Bytes out;
    while (!toProgram_.empty() && toProgram_.front().at <= now) {
        out.push_back(toProgram_.front().byte);
        toProgram_.pop_front();
    }
    return out;
}

int deliverToRadio(LineSchedule& line, EmulatedRadio& radio, Nanos now, const HeardByte& heard) {
    int count = 0;
    while (line.nextArrival() && *line.nextArrival() <= now) {
        const TimedByte b = line.takeArrival();
        const uint8_t one[] = {b.byte};
        const LineOutput out = radio.receive(one);
        line.radioSaid(out, b.at);
        if (heard) heard(b, out);
        ++count;
    }
    return count;
}

}  // namespace tovel::sim
