// tovel-radio-sim: a Tovel radio on a pseudo-terminal, for trying the link
// without a radio and for the end-to-end tests.
#include <QCoreApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/install_layout.h"
#include "document/defaults.h"
#include "radio_loop.h"
#include "radio_pty.h"
#include "sim/fault_options.h"
#include "sim/new_radio.h"
#include "sim/state_file.h"

namespace {

using namespace tovel;
namespace fs = std::filesystem;

// Status for bad options, kept apart from status 1, which the code uses for state-file and
// pseudo-terminal failures.
constexpr int kUsageError = 2;

const char* kDescription =
    "A Tovel radio (model family KORVE) on a pseudo-terminal, for the programming\n"
    "software to talk to. It answers handshake, identification, block reads and\n"
    "writes and the end frame at the chosen baud rate, byte by byte.\n"
    "\n"
    "Standard output gets exactly one line, at once:\n"
    "  tovel-radio-sim: radio on /dev/pts/N\n"
    "or, with --path-only, the bare device path. Everything else goes to standard error.\n"
    "\n"
    "The radio's memory and information block are kept in the state file (default\n"
    "$XDG_STATE_HOME/tovel/radio-sim.state, or ~/.local/state/tovel/radio-sim.state),\n"
    "saved after every completed write and when the simulator stops. A missing file\n"
    "is created as a programmed radio: the installed template Init/KORVE_1_NEW.dat\n"
    "beside the program if present, else the defaults, with a serial number and dates.\n"
    "\n"
    "Frames are counted from 1 (the first handshake is frame 1); a block is its\n"
    "address / 16 (block 0x12 = 0x0120..0x012F, the information block starts at 0x300).\n"
    "Numbers may be decimal or 0x hexadecimal. Fault options may be repeated.\n"
    "\n"
    "SIGINT, SIGTERM and SIGHUP stop it cleanly: the state is saved, the --link\n"
    "removed, and it exits with status 0 (1 if the state could not be saved).\n"
    "Status 2: wrong options. Status 1: the state file or the pseudo-terminal failed.\n"
    "\n"
    "Examples:\n"
    "  tovel-radio-sim --link /tmp/ttyTOVEL --trace\n"
    "  tovel-radio-sim --path-only --state /tmp/r.state --echo > /tmp/radio.path &\n"
    "      (then, once the line is there: dev=$(head -n1 /tmp/radio.path))\n"
    "  tovel-radio-sim --bad-chk 0x12:2 --send-again 5 --deaf-frame 1 --password 1234\n"
    "  tovel-radio-sim --drop-write 0x30   (then tovel-cli write --verify finds block 0x0300)\n"
    "  tovel-radio-sim --info 0xF0:D5C5C8FD00   (handled by \"张三\" as a Chinese PC writes it)";

// XDG_STATE_HOME counts only when it starts with '/', so XDG_STATE_HOME=/tmp/s gives
// /tmp/s/tovel/radio-sim.state. A relative or empty value falls through to HOME. Without HOME the
// path becomes relative, as in ./.local/state/tovel/radio-sim.state.
fs::path defaultStatePath() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "tovel" / "radio-sim.state";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "state" / "tovel" / "radio-sim.state";
}

int usageError(const std::string& text) {
    // A full stop is added only when the text lacks one, so "bad value" prints "bad value. Try
    // ..." and "bad value." is not doubled.
    const char* end = !text.empty() && text.back() == '.' ? "" : ".";
    std::fprintf(stderr, "tovel-radio-sim: %s%s Try tovel-radio-sim --help.\n", text.c_str(), end);
    return kUsageError;
}

}  // namespace

// Every option is parsed and checked before the state file or pseudo-terminal is touched, so a
// usage error leaves nothing behind. After that the stop signals are blocked, the state is loaded
// or created, the device is opened and announced, and the loop runs.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tovel-radio-sim");

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    QCoreApplication::setApplicationVersion(TOVEL_VERSION);
    // The returned option object is kept so the version check below can test it directly; help is
    // tested by its name instead.
    const QCommandLineOption programVersionOpt = parser.addVersionOption();
    const QCommandLineOption stateOpt("state", "Keep the radio's memory in FILE.", "FILE");
    const QCommandLineOption resetOpt("reset-state", "Start from a new programmed radio, replacing the state file.");
    const QCommandLineOption linkOpt("link", "Make a symbolic link PATH to the device (removed at exit).", "PATH");
    const QCommandLineOption pathOnlyOpt("path-only", "Print only the device path as the first line.");
    const QCommandLineOption baudOpt("baud", "Line speed, 10 bits per byte (default 9600; 0: no pacing).", "BAUD",
                                     "9600");
    const QCommandLineOption echoOpt("echo", "Behave as a cable that echoes every byte the program sends.");
    const QCommandLineOption passwordOpt("password", "Set the radio's password (up to 4 characters; \"\" clears it).",
                                         "P");
    const QCommandLineOption modelOpt("model", "Model name in the identification (default KORVE).", "NAME", "KORVE");
    const QCommandLineOption bandOpt("band", "Band code in the identification (default 1).", "CODE", "1");
    const QCommandLineOption versionOpt("data-version", "Data version in the identification (default V102).", "TEXT",
                                        "V102");
    const QCommandLineOption deafOpt("deaf-frame", "Give frame N no answer.", "N");
    const QCommandLineOption badChkOpt("bad-chk", "Answer the next TIMES (1) reads of BLOCK with a wrong CHK.",
                                       "BLOCK[:TIMES]");
    const QCommandLineOption againOpt("send-again", "Refuse the next TIMES (1) writes of BLOCK with 0x0A.",
                                      "BLOCK[:TIMES]");
    const QCommandLineOption dropOpt("drop-write",
                                     "Accept the next TIMES (1) writes of BLOCK with 0x06 but do not store them.",
                                     "BLOCK[:TIMES]");
    const QCommandLineOption silentEndOpt("silent-end", "Take the end frame without answering it.");
    const QCommandLineOption garbageOpt("garbage", "Send these bytes (hex) in front of the reply to FRAME.",
                                        "FRAME:HEXBYTES");
    const QCommandLineOption splitAllOpt("split-replies", "Send every reply in two parts, a pause apart.");
    const QCommandLineOption splitOpt("split-reply", "Send the reply to frame N in two parts.", "N");
    const QCommandLineOption pauseOpt("split-pause", "Pause between the parts of a split reply (default 40).", "MS",
                                      "40");
    const QCommandLineOption delayOpt("reply-delay", "The radio's time before a reply starts (default 0).", "MS",
                                      "0");
    const QCommandLineOption infoOpt("info",
                                     "Put these bytes into the information block at OFFSET (0..0xFF) and keep them in "
                                     "the state file (the radio's service data; may be repeated).",
                                     "OFFSET:HEXBYTES");
    const QCommandLineOption traceOpt("trace", "Print every frame in hex with direction and time on stderr.");
    parser.addOptions({stateOpt, resetOpt, linkOpt, pathOnlyOpt, baudOpt, echoOpt, passwordOpt, modelOpt, bandOpt,
                       versionOpt, deafOpt, badChkOpt, againOpt, dropOpt, silentEndOpt, garbageOpt, splitAllOpt,
                       splitOpt, pauseOpt, delayOpt, infoOpt, traceOpt});
    // parse reports errors back to this code instead of exiting, so option errors end with status
    // 2 and this program's own wording.
    if (!parser.parse(QCoreApplication::arguments())) return usageError(parser.errorText().toStdString());
    if (parser.isSet("help")) {
        std::fputs(parser.helpText().toStdString().c_str(), stdout);
        return 0;
    }
    if (parser.isSet(programVersionOpt)) {
        std::printf("tovel-radio-sim %s\n", TOVEL_VERSION);
        return 0;
    }
    // The simulator takes no positional arguments; the first one given is named in the error.
    if (!parser.positionalArguments().isEmpty())
        return usageError("unexpected argument " + parser.positionalArguments().first().toStdString());

    // Returns an option's value as std::string; for options declared with a default, this is the
    // default when the option is unset.
    auto value = [&](const QCommandLineOption& o) { return parser.value(o).toStdString(); };
    sim::RadioIdentity identity;
    sim::RadioFaults faults;
    std::string error;
    // Each setter returns an empty string on success or a message otherwise, and the first message
    // ends the program with status 2.
    if (error = sim::setModelName(identity, value(modelOpt)); !error.empty()) return usageError(error);
    if (error = sim::setBand(identity, value(bandOpt)); !error.empty()) return usageError(error);
    if (error = sim::setVersion(identity, value(versionOpt)); !error.empty()) return usageError(error);
    // Pairs each repeatable fault option with its parser, so one loop handles them all and every
    // value of each option is added in the order given.
    const std::pair<const QCommandLineOption*, std::string (*)(sim::RadioFaults&, std::string_view)> faultOptions[] = {
        {&deafOpt, sim::addDeafFrame}, {&badChkOpt, sim::addBadChecksum}, {&againOpt, sim::addSendAgain},
        {&dropOpt, sim::addDropWrite},
        {&garbageOpt, sim::addGarbage}, {&splitOpt, sim::addSplitReply}};
    for (const auto& [option, add] : faultOptions)
        for (const QString& text : parser.values(*option))
            if (error = add(faults, text.toStdString()); !error.empty()) return usageError(error);
    faults.silentOnEnd = parser.isSet(silentEndOpt);
    // The password is only checked here; it is applied after the state is loaded, so a bad
    // password fails before any file is written.
    if (parser.isSet(passwordOpt))
        if (error = sim::checkPassword(value(passwordOpt)); !error.empty()) return usageError(error);

    // Accepts 0 through 4,000,000. Zero means no pacing, while 1 to 49 is rejected; for example,
    // 0x2580 is read as 9600.
    const auto baud = sim::parseOptionNumber(value(baudOpt), 4'000'000);
    if (!baud || (*baud > 0 && *baud < 50)) return usageError("--baud: give a rate of 50 or more, or 0 for no pacing");
    const auto pause = sim::parseOptionNumber(value(pauseOpt), 10'000);
    if (!pause) return usageError("--split-pause: give milliseconds 0..10000");
    const auto delay = sim::parseOptionNumber(value(delayOpt), 10'000);
    if (!delay) return usageError("--reply-delay: give milliseconds 0..10000");

    radio_sim::LoopSettings settings;
    // All times are in nanoseconds: the per-byte time comes from the baud rate, and the
    // millisecond options are multiplied by 1,000,000, so --reply-delay 5 becomes 5,000,000.
    settings.timing = {sim::byteDuration(static_cast<int>(*baud)), *delay * 1'000'000, *pause * 1'000'000};
    settings.trace = parser.isSet(traceOpt);
    settings.splitEveryReply = parser.isSet(splitAllOpt);
    // Without --state the file lives under the XDG state folder chosen by defaultStatePath.
    settings.statePath = parser.isSet(stateOpt) ? fs::path(value(stateOpt)) : defaultStatePath();

    // From here on a stop signal waits until the loop can save and clean up.
    radio_sim::prepareStopSignals();

    sim::StateRead stored;
    // With --reset-state the file is not read at all, so stored keeps its default status, counts
    // as fresh below and is overwritten.
    if (!parser.isSet(resetOpt)) stored = sim::readStateFile(settings.statePath);
    // A damaged file is never replaced unless --reset-state is given; the program stops with
    // status 1 and says how to proceed.
    if (stored.status == sim::StateRead::Status::Damaged) {
        std::fprintf(stderr,
                     "tovel-radio-sim: %s.\nStart with --reset-state to replace it with a new radio, "
                     "or give another file with --state.\n",
                     stored.problem.c_str());
        return 1;
    }
    // Any status other than Loaded, such as a missing file or a reset, leads to a new radio.
    const bool fresh = stored.status != sim::StateRead::Status::Loaded;
    if (fresh) {
        const fs::path binaryFolder = QCoreApplication::applicationDirPath().toStdString();
        // A new radio is built from the installation found beside the binary, together with
        // today's date.
        stored.state = sim::newRadioState(locateInstallation(binaryFolder).programFolder, todayDate());
    }
    // --info bytes are applied to loaded and new state alike, before the radio is built from it.
    for (const QString& text : parser.values(infoOpt))
        if (error = sim::setInfoBytes(stored.state.info, text.toStdString()); !error.empty()) return usageError(error);
    sim::EmulatedRadio radio(identity, stored.state.image, stored.state.info);
    radio.setEchoing(parser.isSet(echoOpt));
    radio.faults() = faults;
    if (parser.isSet(passwordOpt)) radio.setPassword(value(passwordOpt));
    // The file is written at once only when the state differs from what is on disk: a new radio, a
    // new password or new info bytes. A write failure ends with status 1 before any device exists.
    if (fresh || parser.isSet(passwordOpt) || parser.isSet(infoOpt)) {
        if (error = sim::writeStateFile(settings.statePath, {radio.image(), radio.info()}); !error.empty()) {
            std::fprintf(stderr, "tovel-radio-sim: %s.\nGive a writable file with --state.\n", error.c_str());
            return 1;
        }
    }

    radio_sim::RadioPty pty;
    // The device is opened only after the state is settled, so a state failure never leaves a
    // pseudo-terminal behind.
    if (error = pty.open(static_cast<int>(*baud)); !error.empty()) {
        std::fprintf(stderr, "tovel-radio-sim: %s\n", error.c_str());
        return 1;
    }
    if (parser.isSet(linkOpt))
        if (error = pty.makeLink(value(linkOpt)); !error.empty()) {
            std::fprintf(stderr, "tovel-radio-sim: %s\n", error.c_str());
            return 1;
        }

    // Exactly one line goes to standard output and is flushed at once. A script can then read the
    // device path while the simulator keeps running.
    if (parser.isSet(pathOnlyOpt))
        std::printf("%s\n", pty.path().c_str());
    else
        std::printf("tovel-radio-sim: radio on %s\n", pty.path().c_str());
    std::fflush(stdout);
    // Everything else about the run is reported on standard error, so standard output keeps its
    // single line.
    std::fprintf(stderr, "tovel-radio-sim: %s state %s; %ld baud%s%s\n", fresh ? "new radio in" : "radio from",
                 settings.statePath.c_str(), *baud, radio.echoing() ? ", echoing cable" : "",
                 parser.isSet(linkOpt) ? (", link " + value(linkOpt)).c_str() : "");
    // The exit status comes from the loop: 0 after a clean stop, 1 if the line or the final save
    // failed.
    return radio_sim::runRadio(pty, radio, settings);
}
