#pragma once
// The Initial Setup's link test: on OK it opens the chosen port and sends the
// handshake "PROGRAM" until the radio answers "ZN" 0x06. Each handshake waits
// 300 ms; an unanswered one is repeated up to three times, each time with the
// echo setting of the cable turned over (a cable either returns the seven
// bytes before the reply or it does not). After the fourth silence the user
// is told and may press OK again. Once the radio has answered, the dialog
// closes 100 ms later.
//
// The echo setting is the link's own (Settings::noEcho), so the first radio
// operation starts with what reached the radio here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/prompt.h"
#include "link/serial_port.h"
#include "base/timer.h"

namespace tovel {

enum class ProbeState {
    Choosing,  // no handshake outstanding (before OK, after "Communication Error!")
    Waiting,   // a handshake is out, its reply time-out runs
    Closing,   // the radio answered; the close delay runs
    Closed,    // stopped: the port is closed
};

class LinkProbe {
public:
    static constexpr int kReplyTimeoutMs = 300;
    static constexpr int kCloseDelayMs = 100;
    static constexpr int kHandshakeRepeats = 3;

    struct Events {
        std::function<void()> answered;  // the radio answered: the first run is over
        std::function<void()> closeDue;  // the close delay has passed: close the dialog
        std::function<void(int attempt)> handshakeSent;  // attempt 1..kHandshakeAttempts is out
        std::function<void()> unanswered;                // the last attempt went unanswered
    };
    static constexpr int kHandshakeAttempts = kHandshakeRepeats + 1;

    // noEcho is the link's echo setting; the probe reads, turns over and sets it.
    LinkProbe(SerialPort& port, Timer& replyTimer, Timer& closeTimer, Messenger& messenger, bool& noEcho);
    ~LinkProbe();
    LinkProbe(const LinkProbe&) = delete;
    LinkProbe& operator=(const LinkProbe&) = delete;

    void setEvents(Events events) { events_ = std::move(events); }

    // OK: opens the device anew (closing it first) and sends the handshake.
    // False when it does not open: "Cannot Open Communication Port." is shown
    // with the reason, and the user may choose another port. An empty device
    // means the chosen number leads to no device. Ignored once the radio has
    // answered. silenceAdvice goes below "Communication Error!" when no
    // handshake is answered (which port was tried, what to check).
    bool start(const std::string& device, std::string silenceAdvice = {});

    // Cancel, or the dialog closing by any means: timers stopped, port closed.
    void stop();

    ProbeState state() const { return state_; }
    bool answered() const { return answered_; }
    int setupAttempts() const { return setupAttempts_; }

private:
    void sendHandshake();
    void onDataReceived();
    void onReplyTimeout();
    void onCloseDelay();

    SerialPort& port_;
    Timer& replyTimer_;
    Timer& closeTimer_;
    Messenger& messenger_;
    bool& noEcho_;
    Events events_;

    ProbeState state_ = ProbeState::Choosing;
    bool answered_ = false;
    int setupAttempts_ = 0;
    std::string silenceAdvice_;
    std::size_t threshold_ = 0;
    std::vector<uint8_t> received_;  // since the handshake went out
};

}  // namespace tovel
