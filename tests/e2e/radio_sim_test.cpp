// tovel-radio-sim as a process: it names its device on the first line, answers
// the programming frames on it at line speed, keeps its memory in the state
// file across runs and stops cleanly on a signal.
#include <regex>

#include "link/link_frames.h"
#include "radio_sim_process.h"
#include "sim/state_file.h"

namespace tovel::e2e {
namespace {

namespace fs = std::filesystem;

// With 10 bits on the line per byte, one byte at 9600 baud takes 10 / 9600 s, about 1041.7 µs,
// rounded up here so the timing checks stay lower bounds.
constexpr int64_t kByteMicros = 1042;  // one byte at 9600 baud

// The exact 16-byte answer to the identify frame from a simulator started without identity
// options.
const Bytes kIdentification{'P', 'K', 'O', 'R', 'V', 'E', 0, 0, 1, 'V', '1', '0', '2', 0, 0, 0x06};

// Reads the state file the simulator left, so a test can check what it kept in memory across a
// stop.
sim::StateRead savedState(const fs::path& path) { return sim::readStateFile(path); }

// Each test gets its own temporary folder, so the state file and stderr captures of one test never
// meet another's.
class RadioSimTest : public ::testing::Test {
protected:
    fs::path statePath() const { return folder / "radio.state"; }
    std::unique_ptr<RadioSimProcess> start(std::vector<std::string> args) {
        // "--state" goes in front of the test's own options, so every run in a test uses the same
        // state file and a restart finds what the previous run saved.
        args.insert(args.begin(), {"--state", statePath().string()});
        // The counter gives each run in a test its own stderr file, e.g. stderr-1.txt and then
        // stderr-2.txt after a restart, so a restart does not overwrite the first run's output.
        return std::make_unique<RadioSimProcess>(args, folder / ("stderr-" + std::to_string(++runs) + ".txt"));
    }

    TempFolder folder;
    int runs = 0;
};

TEST_F(RadioSimTest, AnswersHandshakeAndIdentificationAtLineSpeedAndSavesOnSigterm) {
    auto sim = start({});
    // The first line must name the pseudo-terminal the simulator opened; on failure both that line
    // and stderr are printed to show why it did not start.
    ASSERT_TRUE(std::regex_match(sim->firstLine(), std::regex("tovel-radio-sim: radio on /dev/pts/[0-9]+")))
        << sim->firstLine() << "\n" << sim->errorOutput();
    RawPort port(sim->devicePath());
    ASSERT_TRUE(port.isOpen()) << sim->devicePath();

    int64_t elapsed = 0;
    // The reply's elapsed time is taken so the check below can prove the simulator paces bytes at
    // line speed instead of answering at once.
    EXPECT_EQ(port.exchange(link::handshakeFrame(), 3, 1000, &elapsed), (Bytes{'Z', 'N', 0x06}));
    EXPECT_GE(elapsed, 10 * kByteMicros) << "7 bytes out and 3 back take 10 byte times";
    EXPECT_EQ(port.exchange(link::identifyFrame(), 16), kIdentification);
    // A block read: 4 bytes out, 22 back.
    const Bytes block = port.exchange(link::readFrame(0x0010), 22, 1000, &elapsed);
    EXPECT_EQ(link::recogniseReply(block, false, 0x0010), link::ReplyKind::BlockReply);
    // Four bytes out and 22 back give 26 byte times at 9600 baud.
    EXPECT_GE(elapsed, 26 * kByteMicros);
    EXPECT_EQ(port.exchange(link::endFrame(), 1), Bytes{0x06});

    EXPECT_EQ(sim->stop(SIGTERM), 0) << sim->errorOutput();
    const sim::StateRead saved = savedState(statePath());
    ASSERT_EQ(saved.status, sim::StateRead::Status::Loaded) << saved.problem;
    // Bytes 4 to 20 of the block reply are the 16 bytes of addresses 0x10 to 0x1F; finding them in
    // the saved image shows SIGTERM made the simulator write its memory before leaving.
    EXPECT_EQ(Bytes(saved.state.image.bytes.begin() + 0x10, saved.state.image.bytes.begin() + 0x20),
              Bytes(block.begin() + 4, block.begin() + 20));
    EXPECT_EQ(saved.state.info[0x3C], 0xFF) << "a new radio has no password";
}

TEST_F(RadioSimTest, OptionsShapeIdentityPasswordEchoFaultsAndLink) {
    const fs::path link = folder / "ttyRADIO";
    auto sim = start({"--path-only", "--link", link.string(), "--echo", "--password", "1234", "--model", "OTHER",
                      "--band", "2", "--data-version", "V101", "--bad-chk", "0x303", "--baud", "2400"});
    // With --path-only the first line is only the device path, so it must begin with /dev/pts/ and
    // nothing else.
    ASSERT_EQ(sim->firstLine().rfind("/dev/pts/", 0), 0u) << sim->firstLine() << "\n" << sim->errorOutput();
    // --link makes a symlink at the given path pointing at that device, and the port is then
    // opened through the link.
    ASSERT_EQ(fs::read_symlink(link), fs::path(sim->firstLine()));
    RawPort port(link.string());

    // With --echo the simulator first sends back every frame it receives, so the expected bytes
    // are the handshake frame followed by the usual three-byte reply.
    Bytes expected = link::handshakeFrame();
    expected.insert(expected.end(), {'Z', 'N', 0x06});
    int64_t elapsed = 0;
    EXPECT_EQ(port.exchange(link::handshakeFrame(), expected.size(), 1000, &elapsed), expected) << "echo, then reply";
    EXPECT_GE(elapsed, 10 * 4 * kByteMicros) << "2400 baud: four times the byte time of 9600";
    // 17 bytes are the 16-byte identification after the echoed identify frame, so the identity
    // starts at offset 1 and carries the model, band and data version given as options.
    const Bytes ident = port.exchange(link::identifyFrame(), 17);
    ASSERT_EQ(ident.size(), 17u);
    EXPECT_EQ(Bytes(ident.begin() + 1, ident.begin() + 14),
              (Bytes{'P', 'O', 'T', 'H', 'E', 'R', 0, 0, 2, 'V', '1', '0', '1'}));

    // Block 0x303 holds the password: its first read has a wrong CHK, the next is right.
    const Bytes read = link::readFrame(link::kPasswordAddress);
    // 4 + 22 is the echoed four-byte read frame followed by the 22-byte reply; the reply is
    // checked from offset 4.
    const Bytes first = port.exchange(read, 4 + 22);
    ASSERT_EQ(first.size(), 26u);
    // --bad-chk 0x303 spoils only the first reply for that block, which the reply check must then
    // fail to recognise.
    EXPECT_EQ(link::recogniseReply(Bytes(first.begin() + 4, first.end()), true, 0), link::ReplyKind::Unknown);
    const Bytes second = port.exchange(read, 4 + 22);
    ASSERT_EQ(second.size(), 26u);
    const Bytes reply(second.begin() + 4, second.end());
    ASSERT_EQ(link::recogniseReply(reply, true, 0), link::ReplyKind::PasswordReply);
    EXPECT_EQ(link::passwordOf(reply), "1234");

    EXPECT_EQ(sim->stop(SIGINT), 0) << sim->errorOutput();
    EXPECT_FALSE(fs::is_symlink(link)) << "the link goes with the simulator";
}

// Only the state file carries the written block from the first run to the second.
TEST_F(RadioSimTest, AWrittenBlockIsSavedAtTheEndFrameAndReadBackAfterARestart) {
    const Bytes data{0x10, 0x32, 0xFF, 0xFF, 1, 0x1F, 0, 0, 0, 0, 0, 1, 0, 0, 0xFF, 0xFF};
    {
        auto sim = start({});
        RawPort port(sim->devicePath());
        ASSERT_EQ(port.exchange(link::handshakeFrame(), 3), (Bytes{'Z', 'N', 0x06}));
        // The program's write order: handshake, write enable, data frame, end frame, each
        // acknowledged with 0x06.
        ASSERT_EQ(port.exchange(link::writeEnableFrame(false), 1), Bytes{0x06});
        ASSERT_EQ(port.exchange(link::buildDataFrame(0x0200, data), 1), Bytes{0x06});
        ASSERT_EQ(port.exchange(link::endFrame(), 1), Bytes{0x06});
        // Saved once the write is complete, while the simulator runs on.
        bool saved = false;
        // Polls for up to 200 × 10 ms, about 2 s, because the save happens after the end frame
        // while the simulator keeps running.
        for (int i = 0; i < 200 && !saved; ++i) {
            const auto state = savedState(statePath());
            saved = state.status == sim::StateRead::Status::Loaded && state.state.image[0x0200] == 0x10 &&
                    state.state.image[0x0201] == 0x32;
            if (!saved) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(saved);
        EXPECT_TRUE(sim->running());
        // SIGKILL leaves no chance to save on exit, so the data found after the restart can only
        // come from the save at the end frame; stop reports a killed process as 128 + signal.
        EXPECT_EQ(sim->stop(SIGKILL), 128 + SIGKILL);
    }
    auto sim = start({});
    RawPort port(sim->devicePath());
    ASSERT_EQ(port.exchange(link::handshakeFrame(), 3), (Bytes{'Z', 'N', 0x06}));
    // The reply to a read of 0x0200 has the same bytes as the data frame that wrote it.
    EXPECT_EQ(port.exchange(link::readFrame(0x0200), 22), link::buildDataFrame(0x0200, data));
    EXPECT_EQ(sim->stop(), 0);
    EXPECT_NE(sim->errorOutput().find("radio from state"), std::string::npos) << sim->errorOutput();
}

TEST_F(RadioSimTest, ADamagedStateFileIsNamedAndKeptUntilReset) {
    {
        // The 22-byte text stands for a state file cut short; its size is checked later to prove
        // the simulator left it alone.
        std::ofstream(statePath(), std::ios::binary) << "TOVELSIM but cut short";
    }
    auto sim = start({});
    // Status 1 marks a state file it cannot use, apart from the status 2 of bad options, and no
    // device line is printed before exiting.
    EXPECT_EQ(sim->waitForExit(10'000), 1);
    EXPECT_EQ(sim->firstLine(), "") << "no device when there is no radio";
    const std::string error = sim->errorOutput();
    EXPECT_NE(error.find(statePath().string()), std::string::npos) << error;
    EXPECT_NE(error.find("--reset-state"), std::string::npos) << error;
    EXPECT_EQ(fs::file_size(statePath()), 22u) << "the damaged file is left for the user";

    // --reset-state replaces the damaged file with a new radio, which then saves a state file that
    // reads as loaded.
    auto fresh = start({"--reset-state"});
    RawPort port(fresh->devicePath());
    EXPECT_EQ(port.exchange(link::handshakeFrame(), 3), (Bytes{'Z', 'N', 0x06}));
    EXPECT_EQ(fresh->stop(), 0);
    EXPECT_EQ(savedState(statePath()).status, sim::StateRead::Status::Loaded);
}

TEST_F(RadioSimTest, WrongOptionsAreRefusedWithUsageStatus) {
    // Each set has one option the simulator must refuse: a bad value, an unknown option or a stray
    // argument.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--bad-chk", "x"}, {"--password", "12345"}, {"--baud", "10"}, {"--no-such-option"}, {"extra"}}) {
        SCOPED_TRACE(args.front());
        auto sim = start(args);
        EXPECT_EQ(sim->waitForExit(10'000), 2);
        EXPECT_NE(sim->errorOutput().find("tovel-radio-sim:"), std::string::npos);
        // The state file must not exist after a refusal, so options are checked before any file is
        // made.
        EXPECT_FALSE(fs::exists(statePath())) << "nothing is made before the options are right";
    }
}

}  // namespace
}  // namespace tovel::e2e
