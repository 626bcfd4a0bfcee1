#include "transfer.h"

#include <QEventLoop>

#include <unistd.h>

#include <cstdio>
#include <vector>

#include "base/fixed_texts.h"
#include "base/text.h"
#include "base/text_ids.h"
#include "document/model.h"
#include "qt_serial_port.h"
#include "qt_timer.h"
#include "traced_port.h"

namespace tovel::cli {

const char* const kTransferHelp =
    "How the radio's questions are answered: the confirmation to read or write is\n"
    "answered OK. When the radio stops answering, the transfer starts again from the\n"
    "handshake up to --restarts times (default 2), then ends with failure. A radio\n"
    "password that differs from --password is asked on the terminal without echo when\n"
    "stdin is a terminal; otherwise the transfer fails. A write to a radio whose band\n"
    "differs within the same band family stops unless --accept-band is given; a\n"
    "different model, data version or band family always stops it. Exit status 0 on\n"
    "success, 1 on any failure, with a line on stderr that says what went wrong.\n";

void AddTransferOptions(QCommandLineParser& parser, bool writing) {
    parser.addOption({"port", "The serial port of the programming cable, e.g. /dev/ttyUSB0.", "DEV"});
    parser.addOption({"password", "The radio's programming password (at most 4 characters).", "P"});
    parser.addOption({"factory", "Factory mode: the radio is opened for writing as the factory does."});
    parser.addOption({"restarts", "How often a transfer that stalls starts again from the beginning (default 2).",
                      "N", "2"});
    parser.addOption({"echo", "The cable returns every byte sent (tried first unless --no-echo)."});
    parser.addOption({"no-echo", "The cable does not return what is sent."});
    parser.addOption({"trace", "Every frame in hex, with direction and time, on stderr."});
    if (writing)
        parser.addOption({"accept-band", "Write even when the radio's band differs from the document's "
                                         "within the same band family."});
}

std::string ReadTransferOptions(const QCommandLineParser& parser, TransferOptions& options) {
    if (!parser.isSet("port")) return "--port DEV is required (the serial port of the programming cable)";
    options.port = parser.value("port").toStdString();
    if (parser.isSet("password")) {
        const std::string password = parser.value("password").toStdString();
        if (password.size() > static_cast<std::size_t>(link::kPasswordLength))
            return "--password: the radio's password has at most 4 characters";
        options.password = password;
    }
    options.factory = parser.isSet("factory");
    bool number = false;
    options.restarts = parser.value("restarts").toInt(&number);
    if (!number || options.restarts < 0) return "--restarts: give a number from 0 upward";
    if (parser.isSet("echo") && parser.isSet("no-echo")) return "give --echo or --no-echo, not both";
    if (parser.isSet("echo")) options.echo = true;
    if (parser.isSet("no-echo")) options.echo = false;
    options.trace = parser.isSet("trace");
    options.acceptBand = parser.optionNames().contains("accept-band") && parser.isSet("accept-band");
    return {};
}

struct Transfer::Parts {
    QtSerialPort port;
    TracedPort line;
    QtTimer timer{"WaitTimer"};
    LinkSession link;
    QEventLoop loop;
    std::vector<Registration> events;  // what the transfer follows of the link

    Parts(World& world, bool trace)
        : line(port, trace ? stderr : nullptr), link(line, timer, world.messages, world.versions) {
        // The reply time-out is 150 ms; a coarse timer may fire 5 % early or late.
        timer.timer().setTimerType(Qt::PreciseTimer);
    }
};

Transfer::Transfer(World& world, TransferOptions options)
    : world_(world), options_(std::move(options)), parts_(std::make_unique<Parts>(world, options_.trace)) {
    LinkSession& link = parts_->link;
    if (options_.password) link.setProgramPassword(*options_.password);
    if (options_.echo) link.setNoEcho(!*options_.echo);
    parts_->port.setPortLost([this](const std::string& reason) {
        portLost_ = reason;
        fail(reason);
        parts_->link.portLost();
    });
    parts_->events.push_back(
        link.events().progress.set([this](const LinkProgress& progress) { showProgress(progress); }));
    parts_->events.push_back(link.events().finished.set([this](LinkOperation, bool success) {
        endProgressLine();
        finished_ = true;
        success_ = success;
        parts_->loop.quit();
    }));
    TerminalPrompt& prompt = world_.prompt;
    prompt.answerFor = [this](const Question& q) { return answer(q); };
    prompt.beforeOutput = [this] { endProgressLine(); };
    using namespace text_id;
    prompt.quietIds.insert({kPortFailed, kConfirmRead, kConfirmWrite, kTransferFailed, kModelDiffers,
                            kBandSameFamily, kBandDiffers, kVersionRejected});
}

Transfer::~Transfer() {
    world_.prompt.answerFor = {};
    world_.prompt.beforeOutput = {};
    world_.prompt.quietIds.clear();
}

LinkSession& Transfer::link() { return parts_->link; }

bool Transfer::readMemory() {
    return run(LinkOperation::ReadMemory, [this] { return parts_->link.startReadMemory(request()); });
}

bool Transfer::writeMemory(const std::function<void(MemoryImage&)>& encode) {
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
    return request;
}

bool Transfer::run(LinkOperation operation, const std::function<bool()>& start) {
    operation_ = operation;
    restartsLeft_ = options_.restarts;
    failure_.clear();
    portLost_.clear();
    finished_ = success_ = false;
    progressShown_ = !options_.trace && ::isatty(STDERR_FILENO) && operation != LinkOperation::ReadRadioInfo;
    const bool started = start();
    if (started && !finished_) parts_->loop.exec();
    endProgressLine();
    if (started && finished_ && success_) return true;
    if (failure_.empty()) fail("the transfer did not complete");
    return false;
}

void Transfer::fail(std::string reason) {
    if (!failure_.empty()) return;  // the first cause is the one to tell
    const char* doing = operation_ == LinkOperation::WriteMemory  ? "writing to"
                        : operation_ == LinkOperation::ReadMemory ? "reading"
                                                                  : "reading the information of";
    failure_ = std::string(doing) + " the radio on " + options_.port + " failed: " + reason;
}

std::optional<Answer> Transfer::answer(const Question& q) {
    using namespace text_id;
    LinkSession& link = parts_->link;
    switch (q.textId) {
        case kConfirmRead:
        case kConfirmWrite:
            return Answer::Ok;
        case kPortFailed:
            failure_ = parts_->port.lastError().empty() ? "cannot open " + options_.port : parts_->port.lastError();
            return Answer::Ok;
        case kTransferFailed: {
            const Answer again = q.buttons == Buttons::RetryCancel ? Answer::Retry : Answer::Ok;
            if (!portLost_.empty()) {
                fail(portLost_);
                return Answer::Cancel;
            }
            const std::string stall = parts_->line.describeStall(true);
            const std::string hint =
                parts_->line.lastSent() == link::HandshakeFrame() && parts_->line.receivedSince().empty()
                    ? " (is the radio switched on and the cable in its programming socket?)"
                    : "";
            if (restartsLeft_ > 0) {
                const int restart = options_.restarts - --restartsLeft_;
                endProgressLine();
                std::fprintf(stderr, "tovel-cli: %s; starting again (%d of %d)\n", stall.c_str(), restart,
                             options_.restarts);
                return again;
            }
            const std::string after = options_.restarts == 0 ? ""
                                      : options_.restarts == 1
                                          ? ", also after 1 restart"
                                          : ", also after " + std::to_string(options_.restarts) + " restarts";
            fail(stall + after + hint);
            return Answer::Cancel;
        }
        case kModelDiffers:
            fail("the radio is model '" + link.radioModel() + "', the document is for model '" +
                 TrimFixStr(world_.session.modelFamily) + "'");
            return Answer::Ok;
        case kVersionRejected:
            fail("the radio's data version is '" + link.radioVersion() + "', which this program (data version " +
                 std::string(kDataVersion) + ") does not accept");
            return Answer::Ok;
        case kBandSameFamily:
        case kBandDiffers: {
            const std::string radio = "the radio's band code is " + std::to_string(link.radioBand()) +
                                      (BandText(link.radioBand()).empty() ? "" : " ('" + BandText(link.radioBand()) + "')");
            const std::string document = "the document's band is '" + world_.session.bandText + "' (code " +
                                         std::to_string(BandCode(world_.session.bandText)) + ")";
            if (q.textId == kBandDiffers) {
                fail(radio + ", " + document + "; the bands do not fit");
                return Answer::Ok;
            }
            if (options_.acceptBand) {
                endProgressLine();
                std::fprintf(stderr, "tovel-cli: %s, %s; writing anyway (--accept-band)\n", radio.c_str(),
                             document.c_str());
                return Answer::Ok;
            }
            fail(radio + ", " + document + "; give --accept-band to write anyway");
            return Answer::Cancel;
        }
        default:
            break;
    }
    if (q.textId == 0 && q.text == fixed_text::kPasswordFailure) {
        if (::isatty(STDIN_FILENO))
            fail("the password typed does not match the radio's");
        else if (options_.password)
            fail("the password given with --password does not match the radio's (with no terminal on stdin "
                 "no other can be asked)");
        else
            fail("the radio is protected by a password: give it with --password (with no terminal on stdin it "
                 "cannot be asked)");
        return Answer::Ok;
    }
    return std::nullopt;
}

void Transfer::showProgress(const LinkProgress& p) {
    if (!progressShown_) return;
    constexpr int kWidth = 40;
    const int filled = p.percent * kWidth / 100;
    const char* doing = operation_ == LinkOperation::WriteMemory ? "writing" : "reading";
    std::fprintf(stderr, "\r%s [%s%s] %3d%%  block %d of %d", doing, std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), p.percent, p.block, p.blockCount);
    std::fflush(stderr);
    progressLineOpen_ = true;
}

void Transfer::endProgressLine() {
    if (!progressLineOpen_) return;
    std::fputc('\n', stderr);
    progressLineOpen_ = false;
}

}  // namespace tovel::cli
