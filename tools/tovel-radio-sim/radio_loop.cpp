/*
 * Runs the simulator's single-threaded event loop. Bytes the program writes to the pseudo-terminal
 * go into a LineSchedule, which hands them to the emulated radio at line speed and releases the
 * echo and replies when they are due; the loop writes those back and then sleeps in ppoll until
 * the next due time or new input. heard watches the radio's frame log to print traces and to mark
 * a save when an End frame follows an answered Write. The stop signals stay blocked everywhere
 * except inside ppoll, so a signal ends the loop only between turns, and a last save follows.
 * prepareStopSignals must run before runRadio so that waitMask is set.
 */
#include "radio_loop.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "link/link_frames.h"
#include "sim/state_file.h"

namespace tovel::radio_sim {

namespace {

using sim::Nanos;

// When the pseudo-terminal buffer is full, writing is tried again after 1 ms.
constexpr Nanos kRetryWrite = 1'000'000;
// Length of the frame log at which old frames are forgotten, unless a fault is aimed at a frame
// number.
constexpr std::size_t kFramesKept = 100'000;

// Set only by the signal handler and tested at the top of each loop turn.
volatile std::sig_atomic_t stopSignal = 0;
sigset_t waitMask;  // the mask while waiting: the stop signals let in

// The handler only records the signal number; saving and cleanup happen in the loop.
void onStopSignal(int signal) { stopSignal = signal; }

Nanos monotonicNow() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // For example, 2 s and 500 ns give 2,000,000,500 ns.
    return Nanos{ts.tv_sec} * sim::kNanosPerSecond + ts.tv_nsec;
}

// For example, an unanswered read of 0x120 as frame 7 gives "read 0x0120, frame 7, no answer".
std::string describe(const sim::ReceivedFrame& f) {
    using Kind = sim::ReceivedFrame::Kind;
    char address[16];
    std::snprintf(address, sizeof address, "0x%04X", f.address);
    std::string text;
    switch (f.kind) {
        case Kind::Handshake: text = "handshake"; break;
        case Kind::Identify: text = "identify"; break;
        case Kind::WriteEnable: text = "write enable"; break;
        case Kind::Read: text = std::string("read ") + address; break;
        case Kind::Write: text = std::string("write ") + address; break;
        case Kind::End: text = "end"; break;
    }
    text += ", frame " + std::to_string(f.number);
    if (!f.answered) text += ", no answer";
    return text;
}

// Everything the loop keeps between bytes.
class RadioLoop {
public:
    RadioLoop(RadioPty& pty, sim::EmulatedRadio& radio, const LoopSettings& settings)
        : pty_(pty), radio_(radio), settings_(settings), line_(settings.timing), start_(monotonicNow()) {
        // The split fault targets the next frame, and heard moves this target forward as frames
        // arrive.
        if (settings_.splitEveryReply) radio_.faults().splitReplyToFrames.insert(radio_.frameCount() + 1);
    }

    int run();

private:
    void readFromProgram();
    void writeToProgram(Nanos now);
    void heard(const sim::TimedByte& byte, const sim::LineOutput& out);
    bool save();
    void forgetOldFrames();
    double ms(Nanos t) const { return static_cast<double>(t - start_) / 1e6; }

    RadioPty& pty_;
    sim::EmulatedRadio& radio_;
    const LoopSettings& settings_;
    sim::LineSchedule line_;
    Nanos start_;
    link::Bytes unwritten_;   // delivered but not yet taken by the pseudo-terminal
    link::Bytes frameBytes_;  // bytes heard since the last frame, for the trace
    std::size_t framesSeen_ = 0;
    bool writesToSave_ = false;
    bool savePending_ = false;
    bool failed_ = false;
};

int RadioLoop::run() {
    // Each turn delivers due bytes to the radio, writes due output to the program, saves if a save
    // is pending, and then waits for the next event.
    while (!stopSignal && !failed_) {
        const Nanos now = monotonicNow();
        sim::deliverToRadio(line_, radio_, now, [this](const sim::TimedByte& b, const sim::LineOutput& out) {
            heard(b, out);
        });
        writeToProgram(now);
        // A completed write is saved once the line is quiet, not while replies are due.
        if (savePending_ && line_.idle() && unwritten_.empty()) {
            savePending_ = false;
            if (!save()) return 1;
        }

        std::optional<Nanos> next = line_.nextArrival();
        // The loop wakes at whichever comes first: the next byte reaching the radio or the next
        // delivery to the program.
        if (auto d = line_.nextDelivery(); d && (!next || *d < *next)) next = d;
        timespec wait{};
        timespec* timeout = nullptr;
        // The pseudo-terminal was full: try again shortly.
        if (!unwritten_.empty() && (!next || *next > monotonicNow() + kRetryWrite)) next = monotonicNow() + kRetryWrite;
        if (next) {
            // A due time already past is clamped to zero, so ppoll returns at once.
            const Nanos rest = std::max<Nanos>(0, *next - monotonicNow());
            wait.tv_sec = static_cast<time_t>(rest / sim::kNanosPerSecond);
            wait.tv_nsec = static_cast<long>(rest % sim::kNanosPerSecond);
            timeout = &wait;
        }
        pollfd fd{pty_.master(), POLLIN, 0};
        // ppoll installs waitMask only for the wait, so this is the one place a stop signal can
        // arrive. That shows up as EINTR, after which the loop test sees stopSignal.
        const int ready = ::ppoll(&fd, 1, timeout, &waitMask);
        if (ready < 0 && errno != EINTR) {
            std::fprintf(stderr, "tovel-radio-sim: waiting on the line failed: %s\n", std::strerror(errno));
            failed_ = true;
        } else if (ready > 0 && (fd.revents & POLLIN)) {
            readFromProgram();
        } else if (ready > 0) {
            ::usleep(10'000);  // hang-up or error without data: do not spin
        }
    }
    if (stopSignal && settings_.trace)
        std::fprintf(stderr, "%10.3f ms  stopped by signal %d\n", ms(monotonicNow()), static_cast<int>(stopSignal));
    // The state is saved even after a line failure, and the status is 1 if either the save or the
    // line failed.
    return save() && !failed_ ? 0 : 1;
}

void RadioLoop::readFromProgram() {
    uint8_t buffer[4096];
    for (;;) {
        // The master is non-blocking, so reading repeats until nothing is left. Each chunk is
        // stamped with the time it was read. EAGAIN and EIO end the read quietly; any other error
        // stops the loop.
        const ssize_t n = ::read(pty_.master(), buffer, sizeof buffer);
        if (n > 0) {
            line_.sent(std::span<const uint8_t>(buffer, static_cast<std::size_t>(n)), monotonicNow());
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EIO) {
            std::fprintf(stderr, "tovel-radio-sim: reading the line failed: %s\n", std::strerror(errno));
            failed_ = true;
        }
        return;
    }
}

void RadioLoop::writeToProgram(Nanos now) {
    link::Bytes due = line_.takeDelivered(now);
    // Newly due bytes are appended after any leftover from an earlier turn, so the order on the
    // line is kept.
    unwritten_.insert(unwritten_.end(), due.begin(), due.end());
    bool droppedStale = false;
    while (!unwritten_.empty()) {
        const ssize_t n = ::write(pty_.master(), unwritten_.data(), unwritten_.size());
        if (n > 0) {
            // A partial write removes only the bytes the pseudo-terminal accepted.
            unwritten_.erase(unwritten_.begin(), unwritten_.begin() + n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN && !droppedStale) {
            // Nobody reads the port and its buffer is full: what waits there is stale.
            pty_.dropUnread();
            // Stale input is flushed at most once per call; a second EAGAIN leaves the rest for a
            // later turn.
            droppedStale = true;
        } else {
            return;  // tried again on the next turn
        }
    }
}

void RadioLoop::heard(const sim::TimedByte& byte, const sim::LineOutput& out) {
    // Called for each byte the radio takes. With --split-replies the split target is moved to the
    // frame after the current count, so every reply ends up split.
    if (settings_.splitEveryReply) radio_.faults().splitReplyToFrames = {radio_.frameCount() + 1};
    frameBytes_.push_back(byte.byte);
    const auto& frames = radio_.frames();
    // The frame log grows only when a frame is complete, so most calls just collect bytes for the
    // trace.
    if (frames.size() == framesSeen_) return;
    framesSeen_ = frames.size();
    const sim::ReceivedFrame& frame = frames.back();
    using Kind = sim::ReceivedFrame::Kind;
    // A save is marked only when an End frame follows at least one answered write, so sessions
    // that only read never trigger a save.
    if (frame.kind == Kind::Write && frame.answered) writesToSave_ = true;
    if (frame.kind == Kind::End && writesToSave_) {
        writesToSave_ = false;
        savePending_ = true;
    }
    if (settings_.trace) {
        std::fprintf(stderr, "%10.3f ms  program -> radio  %s  (%s%s)\n", ms(byte.at), link::hexText(frameBytes_).c_str(),
                     describe(frame).c_str(), out.echo.empty() ? "" : ", echoed");
        for (std::size_t i = 0; i < out.reply.size(); ++i) {
            const std::string part = out.reply.size() > 1 ? " part " + std::to_string(i + 1) : "";
            // Every reply part except the last is printed plainly; the last also shows when the
            // line becomes free again.
            if (i + 1 < out.reply.size())
                std::fprintf(stderr, "%10.3f ms  radio -> program  %s  (reply%s)\n", ms(byte.at),
                             link::hexText(out.reply[i]).c_str(), part.c_str());
            else
                std::fprintf(stderr, "%10.3f ms  radio -> program  %s  (reply%s, on the line until %.3f ms)\n",
                             ms(byte.at), link::hexText(out.reply[i]).c_str(), part.c_str(), ms(line_.returnLineFree()));
        }
        std::fflush(stderr);
    }
    frameBytes_.clear();
    // The log is trimmed only at End frames, which fall between sessions.
    if (frame.kind == Kind::End) forgetOldFrames();
}

void RadioLoop::forgetOldFrames() {
    // The radio logs every frame; a demo radio that runs for days keeps only the
    // recent ones. Frame numbers then start again from 1, so a fault aimed at a
    // frame number keeps the whole log.
    const sim::RadioFaults& f = radio_.faults();
    // A split target that exists only because of --split-replies does not count as a numbered
    // fault, because heard recomputes it anyway.
    const bool numberedFaults = !f.deafToFrames.empty() || !f.garbageBeforeReply.empty() ||
                                (!settings_.splitEveryReply && !f.splitReplyToFrames.empty());
    if (numberedFaults || radio_.frames().size() < kFramesKept) return;
    radio_.resetFrameCount();
    // framesSeen_ goes back to 0 together with the frame count, so the size check in heard keeps
    // noticing new frames.
    framesSeen_ = 0;
    if (settings_.splitEveryReply) radio_.faults().splitReplyToFrames = {1};
}

bool RadioLoop::save() {
    // The memory image and the information block are written together, both after a completed
    // write session and when the simulator stops.
    const std::string error = sim::writeStateFile(settings_.statePath, {radio_.image(), radio_.info()});
    if (error.empty()) {
        if (settings_.trace) std::fprintf(stderr, "%10.3f ms  state saved to %s\n", ms(monotonicNow()), settings_.statePath.c_str());
        return true;
    }
    std::fprintf(stderr, "tovel-radio-sim: the radio's memory was not saved: %s\n", error.c_str());
    return false;
}

}  // namespace

// The handlers are installed first and then the three signals are blocked for the whole process.
// waitMask is the earlier mask with these three removed, and it is used only in ppoll. SIGPIPE is
// ignored, so a write to a closed peer returns an error instead of ending the process.
void prepareStopSignals() {
    struct sigaction action{};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(s, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    sigset_t stops;
    sigemptyset(&stops);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, s);
    sigset_t before;
    ::sigprocmask(SIG_BLOCK, &stops, &before);
    waitMask = before;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigdelset(&waitMask, s);
}

int runRadio(RadioPty& pty, sim::EmulatedRadio& radio, const LoopSettings& settings) {
    // Wake-ups on time to the microsecond: the default slack of 50 us would add up
    // over the thousands of bytes of a transfer.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    RadioLoop loop(pty, radio, settings);
    return loop.run();
}

}  // namespace tovel::radio_sim
