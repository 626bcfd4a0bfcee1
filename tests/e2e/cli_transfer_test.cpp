// tovel-cli against the radio simulator, each test with its own simulator on its
// own pseudo-terminal and state file: a document written to the radio and read
// back comes back with every byte the memory image carries, through an echoing
// cable and through faults the retries absorb; failures end with a line that
// says what went wrong.
#include <grp.h>
#include <pwd.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "base/text.h"
#include "cli_run.h"
#include "link/image_map.h"
#include "link/memory_backups.h"
#include "sim/state_file.h"

namespace tovel::e2e {
namespace {

namespace fs = std::filesystem;

// Fault cases run the line faster than the radio's 9600 baud to keep the tests
// short; the timing of the link does not depend on the line speed.
const std::string kFastBaud = "230400";

class CliTransferTest : public ::testing::Test {
protected:
    fs::path statePath() const { return folder / "radio.state"; }

    std::unique_ptr<RadioSimProcess> startRadio(std::vector<std::string> args) {
        args.insert(args.begin(), {"--state", statePath().string(), "--path-only"});
        auto radio = std::make_unique<RadioSimProcess>(args, folder / ("sim-err-" + std::to_string(++radios) + ".txt"));
        EXPECT_EQ(radio->firstLine().rfind("/dev/", 0), 0u) << radio->errorOutput();
        return radio;
    }

    CliRun cli(const std::vector<std::string>& args) { return RunCli(args, folder.path()); }

    // A new document as `tovel-cli new` makes it: the installed template with its channel plans.
    fs::path newDocument(const std::string& name) {
        const fs::path path = folder / name;
        const CliRun run = cli({"new", "--out", path.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        return path;
    }

    // The memory image a write sends for this document.
    Bytes imageOf(const fs::path& document) {
        const fs::path image = folder / (document.stem().string() + ".img");
        const CliRun run = cli({"encode", document.string(), "--image", image.string()});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string bytes = readText(image);
        return Bytes(bytes.begin(), bytes.end());
    }

    sim::RadioState radioState() {
        const sim::StateRead read = sim::readStateFile(statePath());
        EXPECT_EQ(read.status, sim::StateRead::Status::Loaded) << read.problem;
        return read.state;
    }

    TempFolder folder;
    int radios = 0;
};

std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// ---- A full round trip at the radio's own speed ------------------------------------------

TEST_F(CliTransferTest, RoundTripAt9600BaudKeepsEveryByteOfTheImage) {
    auto radio = startRadio({});
    const fs::path written = newDocument("written.dat");
    const fs::path readBack = folder / "read.dat";

    // The cable's echo is found out: the first handshake expects it, the repeat does not.
    const CliRun write = cli({"write", "--port", radio->devicePath(), "--in", written.string()});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_NE(write.err.find("wrote 704 blocks from " + written.string() + " to " + radio->devicePath() + "\n"),
              std::string::npos)
        << write.err;
    // The name is given without ".dat": the document gets it.
    const CliRun read = cli({"read", "--port", radio->devicePath(), "--out", (folder / "read").string()});
    ASSERT_EQ(read.status, 0) << read.err;
    ASSERT_TRUE(fs::exists(readBack));
    ASSERT_TRUE(fs::exists(folder / "read.fre")) << "the channel file goes beside the document";
    EXPECT_NE(read.err.find("read 704 blocks from " + radio->devicePath() + " into " + readBack.string() + "\n"),
              std::string::npos)
        << read.err;
    // With no terminal on stderr, progress comes as a line every 10 %.
    EXPECT_EQ(occurrences(read.err, "reading "), 10) << read.err;
    EXPECT_NE(read.err.find("reading  10%  block "), std::string::npos) << read.err;
    EXPECT_NE(read.err.find("reading 100%  block "), std::string::npos) << read.err;
    EXPECT_EQ(occurrences(write.err, "writing "), 10) << write.err;

    const Bytes sent = imageOf(written);
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(image_map::kImageSize));
    EXPECT_EQ(imageOf(readBack), sent) << "the document read back carries what was written";

    // The radio holds exactly the encoded document, apart from the identification bytes
    // it sent itself, which the write hands back to it.
    ASSERT_EQ(radio->stop(), 0);
    const sim::RadioState state = radioState();
    int differing = 0;
    for (int a = 0; a < image_map::kImageSize; ++a)
        if (state.image[a] != sent[static_cast<std::size_t>(a)] && !(a >= 0x29E8 && a <= 0x29ED)) ++differing;
    EXPECT_EQ(differing, 0);

    // Both transfers kept what the radio holds, the read as the newest.
    const auto backups = MemoryBackups(backupFolderIn(folder.path())).list();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_EQ(backups[0].operation, BackupOperation::Read);
    EXPECT_EQ(backups[1].operation, BackupOperation::Write);
    for (const MemoryBackup& backup : backups) {
        EXPECT_EQ(backup.model, "KORVE");
        std::string error;
        const auto image = MemoryBackups::open(backup.path, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(*image, state.image) << backup.path;
    }
    const CliRun list = cli({"backups"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out.find("  read   KORVE    " + backups[0].path.string() + "\n"), 16u) << list.out;
    EXPECT_NE(list.out.find("  write  KORVE    " + backups[1].path.string() + "\n"), std::string::npos) << list.out;
}

// ---- Round trips through cables and faults ----------------------------------------------------

struct RoundTripCase {
    const char* name;
    std::vector<std::string> radio;       // simulator options besides the line speed
    std::vector<std::string> both;        // tovel-cli options for the write and the read
    std::vector<std::string> writeOnly;   // options of the write alone
    const char* repeatedFrame = nullptr;  // a frame in the trace of the two transfers...
    int timesSent = 0;                    // ...sent this often
    bool restarts = false;                // the transfers start again from the handshake
    const char* received = nullptr;       // bytes that begin a piece the program received
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class CliRoundTripTest : public CliTransferTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CliRoundTripTest, DocumentComesBackUnchanged) {
    const RoundTripCase& c = GetParam();
    auto radio = startRadio(joined({"--baud", kFastBaud}, c.radio));
    const fs::path written = newDocument("written.dat");
    const fs::path readBack = folder / "read.dat";
    const std::vector<std::string> common = joined({"--port", radio->devicePath(), "--trace"}, c.both);

    const CliRun write = cli(joined(joined({"write", "--in", written.string()}, common), c.writeOnly));
    ASSERT_EQ(write.status, 0) << write.err.substr(write.err.size() > 3000 ? write.err.size() - 3000 : 0);
    const CliRun read = cli(joined({"read", "--out", readBack.string()}, common));
    ASSERT_EQ(read.status, 0) << read.err.substr(read.err.size() > 3000 ? read.err.size() - 3000 : 0);
    EXPECT_EQ(imageOf(readBack), imageOf(written));

    const std::string trace = write.err + read.err;
    if (c.repeatedFrame) {
        EXPECT_EQ(occurrences(trace, std::string("; ") + c.repeatedFrame + "\n"), c.timesSent);
    }
    if (c.received) {
        EXPECT_NE(trace.find(std::string("< ") + c.received), std::string::npos) << "the fault reached the program";
    }
    EXPECT_EQ(trace.find("starting again") != std::string::npos, c.restarts) << trace.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CliRoundTripTest,
    ::testing::Values(
        RoundTripCase{"EchoingCable", {"--echo"}, {}, {}, "handshake", 2},
        RoundTripCase{"BadChecksumThreeTimesTakesTheBlockRetries", {"--bad-chk", "0x12:3"}, {"--no-echo"}, {},
                      "read 0x0120 (block 19 of 704)", 4},
        RoundTripCase{"BadChecksumFourTimesRestartsTheRead", {"--bad-chk", "0x40:4"}, {"--no-echo"}, {},
                      "read 0x0400 (block 65 of 704)", 5, true},
        RoundTripCase{"SendAgainResendsTheBlockAtOnce", {"--send-again", "0x30:4"}, {"--no-echo"}, {},
                      "write 0x0300 (block 49 of 704)", 5},
        // Frame 10 is the write of block 6; frame 720 the read of block 8.
        RoundTripCase{"GarbageInFrontOfReplies", {"--garbage", "10:AA55", "--garbage", "720:0A0D0A"}, {"--no-echo"}, {},
                      nullptr, 0, false, "AA"},
        RoundTripCase{"IdentificationUnansweredOnce", {"--deaf-frame", "2"}, {"--no-echo"}, {}, "identify", 3,
                      true},
        RoundTripCase{"BandOfTheSameFamilyAccepted", {"--band", "2"}, {"--no-echo"}, {"--accept-band"}, "write enable",
                      1},
        // The write reads every block back, so the trace has each read twice.
        RoundTripCase{"VerifiedWrite", {}, {"--no-echo"}, {"--verify"}, "read 0x0120 (block 19 of 704)", 2}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// ---- Failures ---------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::vector<std::string> radio;
    const char* verb;                  // "read" or "write"
    std::vector<std::string> options;  // besides --port, --no-echo, --trace and the file
    std::vector<std::string> says;     // fragments of the last line on stderr
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class CliFailureTest : public CliTransferTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CliFailureTest, EndsWithAMessageAndNothingWritten) {
    const FailureCase& c = GetParam();
    auto radio = startRadio(joined({"--baud", "0", "--trace"}, c.radio));
    const fs::path document = std::string(c.verb) == "read" ? folder / "read.dat" : newDocument("written.dat");
    const std::string fileOption = std::string(c.verb) == "read" ? "--out" : "--in";
    const CliRun run = cli(joined({c.verb, "--port", radio->devicePath(), "--no-echo", "--trace", fileOption,
                                   document.string()},
                                  c.options));
    EXPECT_EQ(run.status, 1);
    const std::string last = run.err.substr(run.err.rfind("tovel-cli: "));
    for (const auto& fragment : c.says) EXPECT_NE(last.find(fragment), std::string::npos) << fragment << "\n" << last;
    EXPECT_EQ(run.err.find("; write 0x"), std::string::npos) << "no block reached the radio";
    if (std::string(c.verb) == "read") {
        EXPECT_FALSE(fs::exists(document));
    }
    // The radio is let go with the end frame, though nothing came of the transfer.
    bool released = false;
    for (int wait = 0; wait < 100 && !released; ++wait) {
        released = radio->errorOutput().find("(end, frame") != std::string::npos;
        if (!released) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(released) << radio->errorOutput();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, CliFailureTest,
    ::testing::Values(
        FailureCase{"WrongPasswordWithoutTerminal", {"--password", "1234"}, "read", {"--password", "9999"},
                    {"reading the radio on /dev/", "password given with --password does not match"}},
        FailureCase{"PasswordNotGiven", {"--password", "1234"}, "write", {},
                    {"protected by a password", "--password"}},
        FailureCase{"OtherModel", {"--model", "XYZ"}, "read", {}, {"model 'XYZ'", "model 'KORVE'"}},
        FailureCase{"OtherDataVersion", {"--data-version", "V201"}, "write", {}, {"'V201'", "V102"}},
        FailureCase{"BandOfTheSameFamily", {"--band", "2"}, "write", {},
                    {"band code is 2", "(code 1)", "--accept-band"}},
        FailureCase{"BandOfAnotherFamily", {"--band", "9"}, "write", {"--accept-band"},
                    {"band code is 9", "(code 1)", "do not fit"}},
        FailureCase{"BadChecksumBeyondRetriesWithoutRestarts", {"--bad-chk", "0x40:4"}, "read", {"--restarts", "0"},
                    {"answer to the read 0x0400 (block 65 of 704) did not check out"}},
        FailureCase{"SilentRadio", {"--deaf-frame", "1", "--deaf-frame", "2", "--deaf-frame", "3", "--deaf-frame", "4",
                                    "--deaf-frame", "5", "--deaf-frame", "6", "--deaf-frame", "7", "--deaf-frame", "8"},
                    "read", {"--restarts", "1"},
                    {"no answer from the radio to the handshake, also after 1 restart", "switched on"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(CliTransferTest, APortThatIsNotThereIsNamed) {
    const fs::path missing = folder / "ttyNONE";
    const CliRun run = cli({"read", "--port", missing.string(), "--out", (folder / "x.dat").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("there is no device " + missing.string()), std::string::npos) << run.err;
    const CliRun notSerial = cli({"info", "--port", "/dev/null"});
    EXPECT_EQ(notSerial.status, 1);
    EXPECT_NE(notSerial.err.find("/dev/null is not a serial port"), std::string::npos) << notSerial.err;
}

// "COMn" names the port the desktop program shows as COMn, through the [ports]
// mapping of the mysetup.ini its installation holds.
TEST_F(CliTransferTest, ComPortNamesResolveAsInTheDesktopProgram) {
    auto radio = startRadio({"--baud", kFastBaud});
    // An installation of its own: the program in bin/, the settings in language/ beside it.
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "language");
    const fs::path program = folder / "bin" / "tovel-cli";
    fs::copy_file(programPathOf("tovel-cli"), program);
    std::ofstream(folder / "language" / "mysetup.ini")
        << "[language]\nIsFirstRun=0\ncomPort=16\n[ports]\nCOM16=" << radio->devicePath() << "\n";
    RunExtras extras;
    extras.environment = {"XDG_DATA_HOME=" + (folder / "data").string()};
    const fs::path out = folder / "r.dat";
    const CliRun read =
        runProgramAt(program, {"read", "--port", "COM16", "--no-echo", "--out", out.string()}, folder.path(), extras);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_TRUE(fs::exists(out));
    EXPECT_NE(read.err.find("from COM16 (" + radio->devicePath() + ") into"), std::string::npos) << read.err;

    // A number that leads to no device says where to map one.
    const CliRun none = runProgramAt(program, {"info", "--port", "COM200"}, folder.path(), extras);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("--port COM200: no serial device has number 200"), std::string::npos) << none.err;
    EXPECT_NE(none.err.find((folder / "language" / "mysetup.ini").string()), std::string::npos) << none.err;

    // TOVEL_INSTALL_ROOT points both programs at another installation's settings.
    fs::create_directories(folder / "other" / "language");
    std::ofstream(folder / "other" / "language" / "mysetup.ini") << "[ports]\nCOM200=" << radio->devicePath() << "\n";
    extras.environment.push_back("TOVEL_INSTALL_ROOT=" + (folder / "other").string());
    const CliRun other = runProgramAt(program, {"info", "--port", "COM200", "--no-echo"}, folder.path(), extras);
    EXPECT_EQ(other.status, 0) << other.err;
}

TEST_F(CliTransferTest, ARadioThatGoesAwayEndsTheReadAtOnce) {
    auto radio = startRadio({});
    std::thread unplug([&radio] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        radio->stop(SIGKILL);
    });
    const CliRun run = cli({"read", "--port", radio->devicePath(), "--no-echo", "--out", (folder / "x.dat").string()});
    unplug.join();
    EXPECT_EQ(run.status, 1);
    EXPECT_LT(run.seconds, 3.0) << "not the 20 s of a full read, nor restarts on a dead line";
    EXPECT_NE(run.err.find("during the transfer: was the cable unplugged?"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("starting again"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder / "x.dat"));
}

TEST_F(CliTransferTest, APortInUseNamesTheProgramThatHoldsIt) {
    auto radio = startRadio({});
    // A full read at 9600 baud takes some 20 s: long enough to be in the way.
    std::unique_ptr<CliRun> first;
    std::thread reader([&] {
        first = std::make_unique<CliRun>(
            cli({"read", "--port", radio->devicePath(), "--no-echo", "--out", (folder / "first.dat").string()}));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const CliRun second = cli({"info", "--port", radio->devicePath()});
    radio->stop(SIGKILL);  // ends the first read too
    reader.join();
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find(radio->devicePath() + " is in use: the lock file "), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("(tovel-cli)"), std::string::npos) << second.err;
    EXPECT_EQ(first->status, 1);
}

// Runs the program as user nobody, which only root can arrange.
TEST_F(CliTransferTest, PermissionDeniedNamesTheGroupToJoin) {
    const passwd* nobody = ::getpwnam("nobody");
    const group* dialout = ::getgrnam("dialout");
    if (::geteuid() != 0 || !nobody || !dialout) GTEST_SKIP() << "needs root, user nobody and group dialout";
    auto radio = startRadio({});
    const std::string device = radio->devicePath();
    ASSERT_EQ(::chown(device.c_str(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(::chmod(device.c_str(), 0660), 0);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    RunExtras asNobody;
    asNobody.timeoutSeconds = 30;
    asNobody.beforeExec = [uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
    };
    const CliRun run = RunCli({"info", "--port", device}, folder.path(), asNobody);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("permission denied on " + device + ": it belongs to group 'dialout' and user 'nobody' "
                           "is not in that group. Add the user with 'sudo usermod -aG dialout nobody'"),
              std::string::npos)
        << run.err;
}

// A program that holds the device for itself, as ModemManager does while it
// probes a new adapter, is named with how to stop it. Both run as nobody:
// only a process of the same user may look into the holder's open files.
TEST_F(CliTransferTest, ADeviceHeldByModemManagerNamesItAndHowToStopIt) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root and user nobody";
    auto radio = startRadio({});
    const std::string device = radio->devicePath();
    ASSERT_EQ(::chmod(device.c_str(), 0666), 0);
    const fs::path holder = folder / "ModemManager";  // a process is named after its program
    fs::copy_file("/bin/sleep", holder);
    fs::permissions(folder.path(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const std::string holderPath = holder.string();

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0 || ::ioctl(fd, TIOCEXCL) != 0) ::_exit(125);
        ::execl(holderPath.c_str(), "ModemManager", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const fs::path comm = fs::path("/proc") / std::to_string(pid) / "comm";
    for (int i = 0; i < 200 && readText(comm) != "ModemManager\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    RunExtras asNobody;
    asNobody.timeoutSeconds = 30;
    asNobody.beforeExec = [uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
    };
    const CliRun run = RunCli({"info", "--port", device}, folder.path(), asNobody);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(device + " is in use by ModemManager (pid " + std::to_string(pid) + ")"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("sudo systemctl stop ModemManager"), std::string::npos) << run.err;
}

// ---- Verification, interruption and backups ---------------------------------------------

TEST_F(CliTransferTest, VerifyFindsABlockTheRadioDidNotStore) {
    // A radio whose channel 46 differs from the document's, and which loses the write of its block.
    {
        auto fresh = startRadio({});
        ASSERT_EQ(fresh->stop(), 0);
    }
    sim::RadioState state = radioState();
    std::fill_n(state.image.bytes.begin() + 0x300, 16, 0x00);
    ASSERT_EQ(sim::writeStateFile(statePath(), state), "");
    auto radio = startRadio({"--baud", kFastBaud, "--drop-write", "0x30"});
    const fs::path written = newDocument("written.dat");

    const CliRun write = cli({"write", "--port", radio->devicePath(), "--no-echo", "--verify", "--in", written.string()});
    EXPECT_EQ(write.status, 1);
    const std::string last = write.err.substr(write.err.rfind("tovel-cli: "));
    EXPECT_NE(last.find("writing to the radio on " + radio->devicePath() +
                        " failed: reading the memory back found 1 block other than written: 0x0300 (channel 46); "
                        "write again"),
              std::string::npos)
        << last;
    EXPECT_TRUE(MemoryBackups(backupFolderIn(folder.path())).list().empty()) << "a failed write keeps no backup";
}

TEST_F(CliTransferTest, NoBackupKeepsNoImageAndTheInformationReadKeepsNone) {
    auto radio = startRadio({"--baud", kFastBaud});
    ASSERT_EQ(cli({"read", "--port", radio->devicePath(), "--no-echo", "--no-backup", "--out",
                   (folder / "read.dat").string()})
                  .status,
              0);
    ASSERT_EQ(cli({"info", "--port", radio->devicePath(), "--no-echo"}).status, 0);
    EXPECT_TRUE(MemoryBackups(backupFolderIn(folder.path())).list().empty());
    const CliRun list = cli({"backups"});
    EXPECT_EQ(list.status, 0);
    EXPECT_TRUE(list.out.empty());
    EXPECT_NE(list.err.find("no backups in"), std::string::npos) << list.err;
}

struct InterruptCase {
    const char* name;
    const char* verb;
    int signal;
    const char* says;  // the end of the last line on stderr
};

void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class CliInterruptTest : public CliTransferTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(CliInterruptTest, LetsTheRadioGoWithTheEndFrame) {
    const InterruptCase& c = GetParam();
    auto radio = startRadio({"--trace"});  // at 9600 baud a whole transfer takes some 20 s
    const bool reading = std::string(c.verb) == "read";
    const fs::path document = reading ? folder / "read.dat" : newDocument("written.dat");
    std::thread interrupter;
    RunExtras extras;
    extras.started = [&](pid_t pid) {
        interrupter = std::thread([&radio, pid, reading, signal = c.signal] {
            // Once block 0x0100 is on the line, the transfer is well under way.
            const std::string busy = reading ? "(read 0x0100" : "(write 0x0100";
            for (int wait = 0; wait < 2000 && radio->errorOutput().find(busy) == std::string::npos; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ::kill(pid, signal);
        });
    };
    const CliRun run = RunCli({c.verb, "--port", radio->devicePath(), "--no-echo", reading ? "--out" : "--in",
                               document.string()},
                              folder.path(), extras);
    interrupter.join();
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_LT(run.seconds, 8.0) << "not a whole transfer";
    const std::string last = run.err.substr(run.err.rfind("tovel-cli: "));
    EXPECT_NE(last.find(c.says), std::string::npos) << last;
    bool released = false;
    for (int wait = 0; wait < 100 && !released; ++wait) {
        released = radio->errorOutput().find("(end, frame") != std::string::npos;
        if (!released) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(released) << "the radio was sent the end frame";
    if (reading) {
        EXPECT_FALSE(fs::exists(document));
    }
    EXPECT_TRUE(MemoryBackups(backupFolderIn(folder.path())).list().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CliInterruptTest,
    ::testing::Values(
        InterruptCase{"CtrlCDuringARead", "read", SIGINT, "failed: interrupted; the radio was let go with the end frame"},
        InterruptCase{"TermDuringAWrite", "write", SIGTERM,
                      "interrupted; the radio was let go with the end frame; the radio now holds a partly written "
                      "memory: write it again before using it"}),
    [](const ::testing::TestParamInfo<InterruptCase>& info) { return std::string(info.param.name); });

// ---- The information block ------------------------------------------------------------------

TEST_F(CliTransferTest, InfoPrintsTheRadiosRecordAsJsonWithoutAskingThePassword) {
    auto radio = startRadio({"--baud", kFastBaud, "--password", "1234"});
    const CliRun run = cli({"info", "--port", radio->devicePath()});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(radio->stop(), 0);

    const InfoBlock info = radioState().info;
    std::string serial;
    for (int i = image_map::info::kSerialNumber.address; i < image_map::info::kSerialNumber.end(); ++i) {
        if (info[i] == 0x00 || info[i] == 0xFF) break;
        serial.push_back(static_cast<char>(info[i]));
    }
    serial = TrimFixStr(serial);
    ASSERT_FALSE(serial.empty()) << "the simulator's radio has a serial number";
    EXPECT_NE(run.out.find("\"serialNumber\": \"" + serial + "\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"modelText\": \"KORVE\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.front(), '{');
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n");
}

// A radio serviced on a Chinese PC: the repair reason "更换功放管" and the
// handler "张三" in GBK, the handler cut by the end of the field in the middle
// of a character in the second radio.
TEST_F(CliTransferTest, InfoShowsServiceDataFromAChinesePcInTheCodePageAskedFor) {
    auto radio = startRadio({"--baud", kFastBaud, "--info", "0x60:B8FCBBBBB9A6B7C5B9DC00", "--info",
                             "0xF0:D5C5C8FD00"});
    const struct {
        const char* encoding;
        const char* reason;
        const char* handledBy;
    } cases[] = {
        {"gbk", "更换功放管", "张三"},
        {"cp1252", "¸ü»»¹¦·Å¹Ü", "ÕÅÈý"},
    };
    for (const auto& c : cases) {
        const CliRun run = cli({"info", "--port", radio->devicePath(), "--encoding", c.encoding});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("\"repairReason\": \"") + c.reason + "\""), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(std::string("\"handledBy\": \"") + c.handledBy + "\""), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\"encoding\": \"" + std::string(c.encoding) + "\""), std::string::npos) << run.out;
        // The bytes as the radio keeps them, the whole field.
        EXPECT_NE(run.out.find("\"handledBy\": \"D5C5C8FD00"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\"repairReason\": \"B8FCBBBBB9A6B7C5B9DC00"), std::string::npos) << run.out;
    }
    ASSERT_EQ(radio->stop(), 0);
    const InfoBlock info = radioState().info;
    EXPECT_EQ(info[0xF0], 0xD5) << "the simulator keeps the bytes in its state";

    auto cut = startRadio({"--baud", kFastBaud, "--info", "0xF0:4C69D5C5C8FDC8FDC8FDC8FDC8FD58C8"});
    const CliRun run = cli({"info", "--port", cut->devicePath(), "--encoding", "gbk"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"handledBy\": \"Li张三三三三三X\""), std::string::npos) << run.out;
    ASSERT_EQ(cut->stop(), 0);

    const CliRun wrong = cli({"info", "--port", "/dev/null", "--encoding", "gb2312"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("--encoding"), std::string::npos) << wrong.err;
}

}  // namespace
}  // namespace tovel::e2e
