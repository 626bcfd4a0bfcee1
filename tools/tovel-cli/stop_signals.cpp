#include "stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tovel::cli {

namespace {

// The handler may only write to a pipe; the event loop reads the other end.
int g_signalPipe[2] = {-1, -1};

void onStopSignal(int signal) {
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

void handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

StopSignals::StopSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    drain();
    received_ = false;
    notifier_ = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        const bool first = !received_;
        drain();
        if (first && received_ && onSignal_) onSignal_();
    });
    // No SA_RESTART: a blocking terminal read ends with EINTR. SA_RESETHAND: a
    // second signal finds the default action and ends the program.
    handle(SIGINT, onStopSignal, SA_RESETHAND);
    handle(SIGTERM, onStopSignal, SA_RESETHAND);
}

StopSignals::~StopSignals() {
    handle(SIGINT, SIG_DFL, 0);
    handle(SIGTERM, SIG_DFL, 0);
    notifier_.reset();
}

bool StopSignals::received() {
    drain();
    return received_;
}

void StopSignals::drain() {
    if (g_signalPipe[0] < 0) return;
    char bytes[16];
    while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) received_ = true;
}

}  // namespace tovel::cli
