/*
 * Tests the link to the radio. On OK it opens the chosen port, sends the handshake frame and
 * collects incoming bytes until the handshake reply sits at their end. Each reply time-out turns
 * the shared echo setting over and sends again; after the last attempt the user is told, and a new
 * OK starts a fresh round. Once the reply arrives, the probe reads from the bytes in front of it
 * whether the cable echoes, writes that into the shared setting and starts the close timer. The
 * `state_` field decides which port and timer callbacks still act.
 */
#include "link/link_probe.h"

#include <algorithm>
#include <iterator>

#include "base/fixed_texts.h"
#include "link/link_frames.h"

namespace tovel {
namespace {

// When the cable echoes, a copy of the sent handshake arrives in front of the radio's reply, so it
// counts toward the bytes awaited.
constexpr std::size_t kEchoLength = link::kHandshake.size();
// When more than this piles up without the reply at its end, only the last half is kept, so the
// buffer stays bounded while the time-out runs.
constexpr std::size_t kKeptBytes = 64;  // enough to see the echo in front of the reply

// True when `tail` matches the bytes that end `before` bytes short of the end; with `before` set
// to the reply size it checks that the handshake echo sits just in front of the reply. A buffer
// too short for both gives false.
bool EndsWith(const std::vector<uint8_t>& bytes, std::span<const uint8_t> tail, std::size_t before = 0) {
    if (bytes.size() < tail.size() + before) return false;
    return std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size() + before));
}

}  // namespace

LinkProbe::LinkProbe(SerialPort& port, Timer& replyTimer, Timer& closeTimer, Messenger& messenger, bool& noEcho)
    : port_(port), replyTimer_(replyTimer), closeTimer_(closeTimer), messenger_(messenger), noEcho_(noEcho) {
    // The callbacks capture `this`; the destructor clears them so no port or timer event reaches a
    // destroyed probe.
    port_.setDataReceived([this] { onDataReceived(); });
    replyTimer_.setCallback([this] { onReplyTimeout(); });
    closeTimer_.setCallback([this] { onCloseDelay(); });
}

LinkProbe::~LinkProbe() {
    stop();
    port_.setDataReceived(nullptr);
    replyTimer_.setCallback(nullptr);
    closeTimer_.setCallback(nullptr);
}

bool LinkProbe::start(const std::string& device, std::string silenceAdvice) {
    // After the radio has answered, a repeated OK changes nothing and counts as success.
    if (answered_) return true;
    silenceAdvice_ = std::move(silenceAdvice);
    replyTimer_.stop();
    state_ = ProbeState::Choosing;
    // Reopening always starts from a closed port, so bytes or settings of an earlier attempt are
    // not carried over.
    if (port_.isOpen()) port_.close();

    std::string reason;
    if (device.empty())
        reason = "This port number belongs to no serial device. Choose a port from the list, or give the "
                 "number a device in section [ports] of mysetup.ini (for example COM1=/dev/ttyUSB0).";
    else
        reason = port_.open(radioSerialSettings(device));
    if (!reason.empty()) {
        messenger_.showComposed(0, std::string(fixed_text::kCannotOpenPort) + "\n\n" + reason, Buttons::Ok,
                                Icon::Critical);
        return false;
    }
    // Every OK that opens the port starts a new round of attempts at 1.
    setupAttempts_ = 0;
    sendHandshake();
    return true;
}

void LinkProbe::stop() {
    replyTimer_.stop();
    closeTimer_.stop();
    if (port_.isOpen()) port_.close();
    received_.clear();
    state_ = ProbeState::Closed;
}

void LinkProbe::sendHandshake() {
    // Example: with echo expected, the threshold is the handshake length plus the reply size;
    // without echo it is the reply size alone.
    const std::size_t echoLength = noEcho_ ? 0 : kEchoLength;
    // Flushing and clearing drop whatever an earlier attempt left on the line, so only bytes after
    // this write are examined.
    port_.flush();
    received_.clear();
    threshold_ = echoLength + link::kHandshakeReplySize;
    port_.setReceiveThreshold(threshold_);
    state_ = ProbeState::Waiting;
    port_.write(link::handshakeFrame());
    replyTimer_.start(kReplyTimeoutMs);
    if (events_.handshakeSent) events_.handshakeSent(setupAttempts_ + 1);
}

void LinkProbe::onDataReceived() {
    // The bytes are read even when they are ignored, so the port's buffer is drained.
    std::vector<uint8_t> bytes = port_.readAvailable();
    if (state_ != ProbeState::Waiting) return;
    received_.insert(received_.end(), bytes.begin(), bytes.end());
    // Too few bytes yet: the port is asked to notify when the rest of the expected amount could be
    // there.
    if (received_.size() < threshold_) {
        port_.setReceiveThreshold(threshold_ - received_.size());
        return;
    }
    if (!EndsWith(received_, link::kHandshakeReply)) {
        // Not (yet) the reply: keep the latest bytes, the time-out runs on.
        if (received_.size() > kKeptBytes)
            received_.erase(received_.begin(), received_.end() - static_cast<std::ptrdiff_t>(kKeptBytes / 2));
        // From here on each further byte is checked, since the reply may still arrive behind
        // noise.
        port_.setReceiveThreshold(1);
        return;
    }
    replyTimer_.stop();
    // What arrived tells whether the cable echoes, whatever this attempt expected.
    noEcho_ = !EndsWith(received_, link::kHandshake, link::kHandshakeReply.size());
    answered_ = true;
    state_ = ProbeState::Closing;
    if (events_.answered) events_.answered();
    closeTimer_.start(kCloseDelayMs);
}

void LinkProbe::onReplyTimeout() {
    // Time-outs after an answer or a stop are ignored.
    if (state_ != ProbeState::Waiting) return;
    ++setupAttempts_;
    // Attempts 1 to 3 time out with the counter at 1 to 3 and are resent; the fourth makes it 4,
    // above `kHandshakeRepeats`, and ends the round.
    if (setupAttempts_ > kHandshakeRepeats) {
        // The port stays open; nothing more is sent until OK is pressed again.
        state_ = ProbeState::Choosing;
        setupAttempts_ = 0;
        if (events_.unanswered) events_.unanswered();
        if (silenceAdvice_.empty())
            messenger_.showLiteral(fixed_text::kCommunicationError, Buttons::Ok);
        else
            messenger_.showComposed(0, std::string(fixed_text::kCommunicationError) + "\n\n" + silenceAdvice_);
        return;
    }
    // The next attempt expects the opposite echo behaviour.
    noEcho_ = !noEcho_;
    sendHandshake();
}

void LinkProbe::onCloseDelay() {
    // A stop during the delay changes the state, so no close is requested then.
    if (state_ == ProbeState::Closing && events_.closeDue) events_.closeDue();
}

}  // namespace tovel
