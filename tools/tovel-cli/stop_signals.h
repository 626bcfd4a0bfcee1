#pragma once
// Ctrl-C (SIGINT) and SIGTERM during a radio transfer: instead of ending the
// program at once, which would leave the radio in programming mode, the
// signal is handed to the event loop, where the transfer is cancelled and the
// radio let go with the end frame. A second signal ends the program as usual.
// A terminal read under way (the password) is broken off by the signal.
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace tovel::cli {

class StopSignals {
public:
    // onSignal runs on the event loop after the first SIGINT or SIGTERM.
    explicit StopSignals(std::function<void()> onSignal);
    ~StopSignals();  // the signals end the program again
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a signal came, also when the event loop has not run since.
    bool received();

private:
    void drain();

    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool received_ = false;
};

}  // namespace tovel::cli
