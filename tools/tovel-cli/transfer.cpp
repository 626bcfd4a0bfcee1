/*
 * Runs one radio operation for the command line. Parts holds the Qt serial port, the traced line
 * over it, the reply timer and the LinkSession. run() starts the operation and spins a local
 * QEventLoop until the link's finished event stores the outcome and quits the loop. Transfer is
 * itself the LinkDecisions the link asks, and it answers from the options: confirm, restart a
 * stall while restarts remain, ask the password on a terminal, accept a band only with
 * --accept-band. Progress goes to stderr as a bar or as lines. A failure becomes one sentence in
 * failure_, and a success may keep a backup of the image.
 */
#include "transfer.h"

#include <QEventLoop>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "base/text.h"
#include "base/text_ids.h"
#include "document/model.h"
#include "link/image_places.h"
#include "link/memory_backups.h"
#include "link/port_table.h"
#include "qt_serial_devices.h"
#include "qt_serial_port.h"
#include "qt_timer.h"
#include "stop_signals.h"
#include "traced_port.h"

namespace tovel::cli {

namespace {

constexpr std::size_t kNamedDifferences = 8;  // blocks a failed verification names in its line

// Unlike traced_port's version, this one does not mask to 16 bits and adds no block number.
std::string blockText(int address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(address));
    return text;
}

// Some options are added only for some TransferKinds. This lets the shared reader treat an option
// this parser never defined as unset.
bool isSet(const QCommandLineParser& parser, const char* option) {
    return parser.optionNames().contains(option) && parser.isSet(option);
}

}  // namespace

const char* const kTransferHelp =
    "How the radio's questions are answered: the confirmation to read or write is\n"
    "answered OK. When the radio stops answering, the transfer starts again from the\n"
    "handshake up to --restarts times (default 2), then ends with failure. A radio\n"
    "password that differs from --password is asked on the terminal without echo when\n"
    "stdin is a terminal; otherwise the transfer fails. A write to a radio whose band\n"
    "differs within the same band family stops unless --accept-band is given; a\n"
    "different model, data version or band family always stops it. Ctrl-C (or SIGTERM)\n"
    "ends the transfer after the frame under way and lets the radio go with the end\n"
    "frame; a second Ctrl-C ends the program at once. A read or write that succeeds\n"
    "keeps the radio's memory image in the backups (see 'tovel-cli backups') unless\n"
    "--no-backup is given. Exit status 0 on success, 1 on any failure, with a line on\n"
    "stderr that says what went wrong.\n";

// Info gets neither --factory nor --no-backup. Only Write gets --accept-band and --verify, so
// readers of those go through isSet.
void addTransferOptions(QCommandLineParser& parser, TransferKind kind) {
    parser.addOption({"port", "The serial port of the programming cable: a device such as /dev/ttyUSB0, or COMn as "
                              "the desktop program numbers its ports (its [ports] mapping included).",
                      "DEV"});
    parser.addOption({"password", "The radio's programming password (at most 4 characters).", "P"});
    if (kind != TransferKind::Info)
        parser.addOption({"factory", "Factory mode: the radio is opened for writing as the factory does."});
    parser.addOption({"restarts", "How often a transfer that stalls starts again from the beginning (default 2).",
                      "N", "2"});
    parser.addOption({"echo", "The cable returns every byte sent (tried first unless --no-echo)."});
    parser.addOption({"no-echo", "The cable does not return what is sent."});
    parser.addOption({"trace", "Every frame in hex, with direction and time, on stderr."});
    if (kind != TransferKind::Info)
        parser.addOption({"no-backup", "Keep no copy of the radio's memory image in the backups."});
    if (kind == TransferKind::Write) {
        parser.addOption({"accept-band", "Write even when the radio's band differs from the document's "
                                         "within the same band family."});
        parser.addOption({"verify", "Read the radio's memory back after writing and compare it with what was "
                                    "written; a difference fails the write."});
    }
}

// Returns an empty text on success. The first error returns at once and may leave options partly
// filled.
std::string readTransferOptions(const QCommandLineParser& parser, const World& world, TransferOptions& options) {
    if (!parser.isSet("port")) return "--port DEV is required (the serial port of the programming cable)";
    options.portName = parser.value("port").toStdString();
    options.port = options.portName;
    // A COMn name is looked up in the system port table read from the settings file. portName
    // keeps the text as given for messages, and port becomes the device path. An empty path means
    // no device has that number.
    if (const auto number = portNumberOfKey(options.portName)) {
        const auto setupFile = cli::settingsFile(world);
        options.port = systemPortTable(setupFile).devicePathOf(*number);
        if (options.port.empty())
            return "--port " + options.portName + ": no serial device has number " + std::to_string(*number) +
                   "; plug in the cable, or give its device (/dev/ttyUSB0) or number it in section [ports] of " +
                   setupFile.string() + " (COM" + std::to_string(*number) + "=/dev/ttyUSB0)";
    }
    if (parser.isSet("password")) {
        const std::string password = parser.value("password").toStdString();
        // The limit is link::kPasswordLength, while the message text says 4.
        if (password.size() > static_cast<std::size_t>(link::kPasswordLength))
            return "--password: the radio's password has at most 4 characters";
        options.password = password;
    }
    options.factory = isSet(parser, "factory");
    bool number = false;
    // toInt sets number to false for text that is not an integer. Zero is allowed and means a
    // stall is given up at once.
    options.restarts = parser.value("restarts").toInt(&number);
    if (!number || options.restarts < 0) return "--restarts: give a number from 0 upward";
    if (parser.isSet("echo") && parser.isSet("no-echo")) return "give --echo or --no-echo, not both";
    // With neither flag, echo stays unset, and the constructor then starts with noEcho_ false.
    if (parser.isSet("echo")) options.echo = true;
    if (parser.isSet("no-echo")) options.echo = false;
    options.trace = parser.isSet("trace");
    options.acceptBand = isSet(parser, "accept-band");
    options.verify = isSet(parser, "verify");
    options.backup = !isSet(parser, "no-backup");
    return {};
}

// Member order matters: line wraps port and link uses line and timer, so they must be built first.
// Destruction runs in reverse, so link goes before line and port.
struct Transfer::Parts {
    QtSerialPort port;
    TracedPort line;
    QtTimer timer{"WaitTimer"};
    LinkSession link;
    QEventLoop loop;
    std::vector<Registration> events;  // what the transfer follows of the link

    // noEcho is a reference into Transfer, which lets the link store the echo setting it finds
    // out.
    Parts(World& world, LinkDecisions& decisions, bool& noEcho, bool trace)
        : line(port, trace ? stderr : nullptr), link(line, timer, decisions, world.versions, noEcho) {
        // The reply time-out is 150 ms; a coarse timer may fire 5 % early or late.
        timer.timer().setTimerType(Qt::PreciseTimer);
    }
};

// noEcho_ is declared after options_ and before parts_, so it is set from the options before Parts
// takes a reference to it.
Transfer::Transfer(World& world, TransferOptions options)
    : world_(world),
      options_(std::move(options)),
      noEcho_(options_.echo ? !*options_.echo : false),
      parts_(std::make_unique<Parts>(world, static_cast<LinkDecisions&>(*this), noEcho_, options_.trace)) {
    LinkSession& link = parts_->link;
    if (options_.password) link.setProgramPassword(*options_.password);
    parts_->port.setWords(world_.texts.lookup());
    // A lost port is reported to the link, which ends the operation with its own outcome.
    parts_->port.setPortLost([this](const std::string& reason) { parts_->link.portLost(reason); });
    parts_->events.push_back(
        link.events().progress.set([this](const LinkProgress& progress) { showProgress(progress); }));
    // The finished handler is what makes loop.exec() in run() return. It closes any open progress
    // bar first so the outcome text starts on a new line.
    parts_->events.push_back(link.events().finished.set([this](const LinkOutcome& outcome) {
        endProgressLine();
        outcome_ = outcome;
        parts_->loop.quit();
    }));
}

Transfer::~Transfer() = default;

LinkSession& Transfer::link() { return parts_->link; }

bool Transfer::readMemory() {
    return run(LinkOperation::ReadMemory, [this] { return parts_->link.startReadMemory(request()); });
}

bool Transfer::writeMemory(const std::function<void(MemoryImage&)>& encode) {
    // Capturing by reference is enough because run() calls start before it returns.
    return run(LinkOperation::WriteMemory, [&] { return parts_->link.startWriteMemory(request(), encode); });
}

bool Transfer::readRadioInfo() {
    return run(LinkOperation::ReadRadioInfo, [this] { return parts_->link.startReadRadioInfo(request()); });
}

LinkRequest Transfer::request() const {
    LinkRequest request;
    request.portDevice = options_.port;
    request.modelFamily = world_.session.modelFamily;
    request.bandText = world_.session.bandText;
    request.factoryMode = options_.factory;
    // --verify only takes effect for a memory write, since the other operations set verify false
    // here.
    request.verify = options_.verify && operation_ == LinkOperation::WriteMemory;
    return request;
}

bool Transfer::run(LinkOperation operation, const std::function<bool()>& start) {
    // All per-operation state is reset here, so one Transfer can run several operations one after
    // another.
    operation_ = operation;
    restartsLeft_ = options_.restarts;
    stall_.clear();
    failure_.clear();
    outcome_.reset();
    blocks_ = 0;
    progressVerifying_ = false;
    nextProgressLine_ = 10;
    // Trace output and radio-info reads show no progress. A terminal on stderr gets the redrawn
    // bar, and anything else gets a line every 10 %.
    progressStyle_ = options_.trace || operation == LinkOperation::ReadRadioInfo ? ProgressStyle::None
                     : ::isatty(STDERR_FILENO)                                  ? ProgressStyle::Bar
                                                                                : ProgressStyle::Lines;
    // Ctrl-C lets the radio go before the program ends.
    StopSignals stop([this] { parts_->link.cancel(); });
    const bool started = start();
    // The loop is entered only when start succeeded and the finished event has not already set
    // outcome_. Otherwise exec() could wait with nothing left to quit it.
    if (started && !outcome_) parts_->loop.exec();
    endProgressLine();
    // Read after the loop, so a signal that arrived while the loop ran counts even if the outcome
    // shows another failure.
    const bool interrupted = stop.received();
    if (!outcome_) {
        failure_ = "the transfer did not complete";
        return false;
    }
    if (outcome_->success()) {
        // The verbs print the line that says what was done.
        if (options_.backup && operation != LinkOperation::ReadRadioInfo) keepBackup(operation);
        return true;
    }
    const char* doing = operation == LinkOperation::WriteMemory  ? "writing to"
                        : operation == LinkOperation::ReadMemory ? "reading"
                                                                 : "reading the information of";
    failure_ = std::string(doing) + " the radio on " + portText() + " failed: " + describe(*outcome_, interrupted);
    return false;
}

// ---- The link's questions ----------------------------------------------------------------

bool Transfer::confirmTransfer(LinkOperation) { return true; }

// The stall text is built from the traced line before the link restarts and the next write clears
// it.
bool Transfer::retryAfterStall(const LinkStall&) {
    const std::string stall = parts_->line.describeStall(true);
    if (restartsLeft_ > 0) {
        // Counts restarts from 1. With --restarts 2, the first stall leaves 1 and prints "1 of 2",
        // the second prints "2 of 2", and the third gives up.
        const int restart = options_.restarts - --restartsLeft_;
        endProgressLine();
        std::fprintf(stderr, "tovel-cli: %s; starting again (%d of %d)\n", stall.c_str(), restart, options_.restarts);
        return true;
    }
    // The hint is added only when the handshake itself got no byte back, not even an echo.
    const std::string hint = parts_->line.lastSent() == link::handshakeFrame() && parts_->line.receivedSince().empty()
                                 ? " (is the radio switched on and the cable in its programming socket?)"
                                 : "";
    // With --restarts 0 nothing is added, because no restart was tried.
    const std::string after = options_.restarts == 0 ? ""
                              : options_.restarts == 1
                                  ? ", also after 1 restart"
                                  : ", also after " + std::to_string(options_.restarts) + " restarts";
    stall_ = stall + after + hint;
    return false;
}

std::optional<std::string> Transfer::password(const std::string&) {
    // With no terminal on stdin nothing is asked, and describe() later explains the password
    // failure.
    if (!::isatty(STDIN_FILENO)) return std::nullopt;
    endProgressLine();
    // A missing label text falls back to "Password".
    const std::string question = world_.messages.text(text_id::kPasswordLabel);
    return readFromTerminal(question.empty() ? "Password" : question, true);
}

bool Transfer::acceptBand(const LinkRadio& radio, int documentBand) {
    if (!options_.acceptBand) return false;
    endProgressLine();
    std::fprintf(stderr, "tovel-cli: %s; writing anyway (--accept-band)\n", bandsText(radio, documentBand).c_str());
    return true;
}

// ---- How it ended ------------------------------------------------------------------------

std::string Transfer::bandsText(const LinkRadio& radio, int documentBand) const {
    const std::string radioBand = BandText(radio.band);
    return "the radio's band code is " + std::to_string(radio.band) +
           (radioBand.empty() ? "" : " ('" + radioBand + "')") + ", the document's band is '" +
           world_.session.bandText + "' (code " + std::to_string(documentBand) + ")";
}

std::string Transfer::describe(const LinkOutcome& o, bool interrupted) const {
    const std::string partly =
        o.radioPartlyWritten ? "; the radio now holds a partly written memory: write it again before using it" : "";
    // An interruption is reported in place of the link's failure, except when the port failed or
    // went away, which is told as such.
    if (interrupted && o.failure != LinkFailure::Port && o.failure != LinkFailure::PortLost)
        return "interrupted; the radio was let go with the end frame" + partly;
    switch (o.failure) {
        case LinkFailure::None: return {};
        case LinkFailure::Declined: return "the transfer was not confirmed";
        case LinkFailure::Port: return o.portError.empty() ? "cannot open " + options_.port : o.portError;
        case LinkFailure::PortLost:
            return (o.portError.empty() ? "the serial port went away during the transfer" : o.portError) + partly;
        case LinkFailure::NoAnswer: return (stall_.empty() ? "the radio stopped answering" : stall_) + partly;
        case LinkFailure::Password:
            // Three cases: a password was typed on a terminal; --password was given with no
            // terminal; or neither, so the radio's password could not be supplied at all.
            if (::isatty(STDIN_FILENO)) return "the password typed does not match the radio's";
            if (options_.password)
                return "the password given with --password does not match the radio's (with no terminal on stdin "
                       "no other can be asked)";
            return "the radio is protected by a password: give it with --password (with no terminal on stdin it "
                   "cannot be asked)";
        case LinkFailure::Model:
            return "the radio is model '" + o.radio.model + "', the document is for model '" +
                   TrimFixStr(world_.session.modelFamily) + "'";
        case LinkFailure::DataVersion:
            return "the radio's data version is '" + o.radio.version + "', which this program (data version " +
                   std::string(kDataVersion) + ") does not accept";
        case LinkFailure::Band:
            return bandsText(o.radio, o.documentBand) +
                   (o.bandSameFamily ? "; give --accept-band to write anyway" : "; the bands do not fit");
        case LinkFailure::Cancelled: return "cancelled; the radio was let go with the end frame" + partly;
        case LinkFailure::Verify: {
            std::string blocks;
            // Names at most kNamedDifferences blocks. With 11 differences, 8 are listed and " and
            // 3 more" follows.
            for (std::size_t i = 0; i < o.differences.size() && i < kNamedDifferences; ++i)
                blocks += (i ? ", " : "") + blockText(o.differences[i].address) + " (" +
                          imageBlockPlaces(o.differences[i].address, o.differences[i].bytes) + ")";
            if (o.differences.size() > kNamedDifferences)
                blocks += " and " + std::to_string(o.differences.size() - kNamedDifferences) + " more";
            return "reading the memory back found " + std::to_string(o.differences.size()) +
                   (o.differences.size() == 1 ? " block" : " blocks") + " other than written: " + blocks +
                   "; write again";
        }
    }
    return {};
}

void Transfer::keepBackup(LinkOperation operation) {
    // The backup is labelled Write or Read from the operation, with the radio's model and the
    // current wall-clock time.
    MemoryBackups backups(backupFolder());
    const auto kept = backups.keep(parts_->link.image(),
                                   operation == LinkOperation::WriteMemory ? BackupOperation::Write
                                                                           : BackupOperation::Read,
                                   parts_->link.radio().model, std::chrono::system_clock::now());
    if (!kept.backup)
        std::fprintf(stderr, "tovel-cli: the radio's memory image could not be kept as a backup: %s\n",
                     kept.error.c_str());
}

std::string Transfer::portText() const {
    // Gives "COM16 (/dev/ttyACM7)" when a COMn name was mapped, and the device alone when it was
    // given directly.
    return options_.portName == options_.port ? options_.port : options_.portName + " (" + options_.port + ")";
}

void Transfer::showProgress(const LinkProgress& p) {
    // Progress from the verify pass does not overwrite blocks_, so blocks() reports the blocks
    // moved by the read or write.
    if (!p.verifying) blocks_ = p.blockCount;
    const char* doing = p.verifying ? "verifying" : operation_ == LinkOperation::WriteMemory ? "writing" : "reading";
    if (progressStyle_ == ProgressStyle::Lines) {
        // The verify pass starts its own run of lines from 10 % again.
        if (p.verifying != progressVerifying_) {
            progressVerifying_ = p.verifying;
            nextProgressLine_ = 10;
        }
        if (p.percent < nextProgressLine_) return;
        while (nextProgressLine_ <= p.percent) nextProgressLine_ += 10;
        std::fprintf(stderr, "%s %3d%%  block %d of %d\n", doing, p.percent, p.block, p.blockCount);
        std::fflush(stderr);
        return;
    }
    if (progressStyle_ != ProgressStyle::Bar) return;
    constexpr int kWidth = 40;
    // With a 40-wide bar, 37 % fills 37 * 40 / 100 = 14 cells. The leading \r redraws the same
    // line.
    const int filled = p.percent * kWidth / 100;
    std::fprintf(stderr, "\r%-9s [%s%s] %3d%%  block %d of %d", doing, std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), p.percent, p.block, p.blockCount);
    std::fflush(stderr);
    progressLineOpen_ = true;
}

void Transfer::endProgressLine() {
    // Called before any other stderr output so a message never lands on the end of an unfinished
    // bar.
    if (!progressLineOpen_) return;
    std::fputc('\n', stderr);
    progressLineOpen_ = false;
}

}  // namespace tovel::cli
