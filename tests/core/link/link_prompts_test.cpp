// The link with the desktop's messages against the emulated radio: handshakes
// and echo, every time-out, retries, full transfers under bad line conditions
// and the information read, each message asked or shown checked by its id, in
// order.
#include <gtest/gtest.h>

#include "support/link_rig.h"

#include "base/text_ids.h"

namespace tovel::testing {
namespace {

using Op = LinkOperation;
using namespace text_id;
// Built once and compared byte for byte with every frame the port recorded, so sentCount gives how
// many handshakes went out over all operations a rig ran.
const link::Bytes kHandshake = link::handshakeFrame();

std::vector<int> idList(std::initializer_list<int> ids) { return ids; }

// ---- Echo -------------------------------------------------------------------------------

struct EchoCase {
    const char* name;
    bool cableEchoes;
    bool noEchoAtStart;
    // Counts only the first operation; the second one must add exactly one more.
    int handshakes;  // sent in the first operation
};
// Google Test calls PrintTo when it prints a parameter, so failure output names the case instead
// of dumping its bytes.
void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

class EchoTest : public ::testing::TestWithParam<EchoCase> {};

// The table's traces: "SilentCable" starts expecting an echo, its first handshake goes unanswered,
// and the repeat with the inverted setting is answered, so 2 handshakes; "SilentCableKnown"
// already expects none and needs 1.
TEST_P(EchoTest, FindsTheCableSettingAndKeepsItForTheNextOperation) {
    const auto& c = GetParam();
    LinkRig rig;
    rig.radio.setEchoing(c.cableEchoes);
    rig.noEcho = c.noEchoAtStart;

    ASSERT_EQ(rig.run(Op::ReadRadioInfo), true);
    EXPECT_EQ(rig.sentCount(kHandshake), c.handshakes);
    // Whatever the starting value, the link ends with the inverse of the cable's behaviour.
    EXPECT_EQ(rig.link.noEcho(), !c.cableEchoes);
    EXPECT_EQ(rig.link.infoBlock(), rig.radio.info());

    ASSERT_EQ(rig.run(Op::ReadMemory), true);
    // sentCount spans both runs, so a kept setting shows as exactly one new handshake; a lost one
    // would need a repeat.
    EXPECT_EQ(rig.sentCount(kHandshake), c.handshakes + 1) << "the echo setting was not kept";
}

INSTANTIATE_TEST_SUITE_P(Link, EchoTest,
                         ::testing::Values(EchoCase{"EchoingCable", true, false, 1},
                                           EchoCase{"SilentCable", false, false, 2},
                                           EchoCase{"EchoingCableAfterSilentOne", true, true, 2},
                                           EchoCase{"SilentCableKnown", false, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Time-outs --------------------------------------------------------------------------
// Frames of a read: 1 handshake, 2 identify, 3 password, 4 + k block k, 708 end.
// Of a write: 1 handshake, 2 identify, 3 write enable, 4 password, 5 + k block k.
// Of an information read: 1 handshake, 2 identify, 3 + k block 0x300 + k, 19 end.

struct TimeoutCase {
    const char* name;
    Op op;
    sim::RadioFaults faults;
    // The scripted answers for the failure prompts, in the order they are shown.
    std::vector<Answer> answers;  // after the confirmation, which is answered OK
    std::vector<int> shown;
    bool success;
    // Memory operations offer OK and Cancel; the information read's cases set Retry and Cancel.
    Buttons failureButtons = Buttons::OkCancel;
};
void PrintTo(const TimeoutCase& c, std::ostream* os) { *os << c.name; }

class TimeoutTest : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(TimeoutTest, FollowsTheTimeoutTable) {
    const auto& c = GetParam();
    LinkRig rig;
    rig.radio.faults() = c.faults;
    // Only the memory operations ask for a confirmation first, so only they get the OK that
    // precedes the case's own answers.
    if (c.op != Op::ReadRadioInfo) rig.prompt.answers.push_back(Answer::Ok);
    rig.prompt.answers.insert(rig.prompt.answers.end(), c.answers.begin(), c.answers.end());

    ASSERT_EQ(rig.run(c.op), c.success);
    EXPECT_EQ(rig.prompt.shown, c.shown);
    // prompt.buttons runs parallel to prompt.shown, so index i gives the buttons of the i-th
    // message.
    for (std::size_t i = 0; i < rig.prompt.shown.size(); ++i)
        if (rig.prompt.shown[i] == kTransferFailed) {
            EXPECT_EQ(rig.prompt.buttons[i], c.failureButtons);
        }
    if (!c.success) {
        EXPECT_TRUE(rig.endWasSent()) << "a failed transfer ends with the end frame";
        return;
    }
    switch (c.op) {
        // On success the two images must match; an information read instead compares the block
        // read with the radio's own.
        case Op::ReadMemory: EXPECT_EQ(rig.link.image(), rig.radio.image()); break;
        case Op::WriteMemory: EXPECT_EQ(rig.radio.image(), rig.link.image()); break;
        default: EXPECT_EQ(rig.link.infoBlock(), rig.radio.info()); break;
    }
}

// Frame numbers keep counting across restarts. In "PasswordTimeoutsAfterThePrompt", frame 3 is the
// first password and times out; after OK the run starts over with handshake 4, identify 5 and
// password 6, whose repeats 7 and 8 also go unanswered, so a second failure prompt is shown and
// Cancel ends it. Block k of a read is frame 4 + k, so {9, 10, 11} lose block 5 three times and
// frame 12 gets it; block 95 of a write is frame 100.
const TimeoutCase kTimeoutCases[] = {
    {"HandshakeUnansweredFourTimes", Op::ReadMemory, {.deafToFrames = {1, 2, 3, 4}}, {Answer::Cancel},
     idList({kConfirmRead, kTransferFailed}), false},
    // The third attempt has the echo setting of the first again.
    {"HandshakeAnsweredAtTheThirdAttempt", Op::ReadMemory, {.deafToFrames = {1, 2}}, {},
     idList({kConfirmRead, kReadDone}), true},
    // An echoing cable at the fourth attempt is taken for a silent one: its echo is no reply.
    {"HandshakeAnsweredOnlyWithTheWrongEchoSetting", Op::ReadMemory, {.deafToFrames = {1, 2, 3}}, {Answer::Cancel},
     idList({kConfirmRead, kTransferFailed}), false},
    {"IdentifyUnanswered", Op::ReadMemory, {.deafToFrames = {2}}, {Answer::Cancel},
     idList({kConfirmRead, kTransferFailed}), false},
    {"IdentifyUnansweredThenOkRestarts", Op::ReadMemory, {.deafToFrames = {2}}, {Answer::Ok},
     idList({kConfirmRead, kTransferFailed, kReadDone}), true},
    {"WriteEnableUnanswered", Op::WriteMemory, {.deafToFrames = {3}}, {Answer::Cancel},
     idList({kConfirmWrite, kTransferFailed}), false},
    // No password time-out is allowed before the first failure prompt of the run...
    {"FirstPasswordTimeout", Op::ReadMemory, {.deafToFrames = {3}}, {Answer::Ok},
     idList({kConfirmRead, kTransferFailed, kReadDone}), true},
    // ...and two repeats after each one.
    {"PasswordTimeoutsAfterThePrompt", Op::ReadMemory, {.deafToFrames = {3, 6, 7, 8}},
     {Answer::Ok, Answer::Cancel}, idList({kConfirmRead, kTransferFailed, kTransferFailed}), false},
    {"PasswordTwoRepeatsSucceed", Op::ReadMemory, {.deafToFrames = {3, 6, 7}}, {Answer::Ok},
     idList({kConfirmRead, kTransferFailed, kReadDone}), true},
    {"BlockReadRetriedThreeTimes", Op::ReadMemory, {.deafToFrames = {9, 10, 11}}, {},
     idList({kConfirmRead, kReadDone}), true},
    {"BlockReadUnansweredFourTimes", Op::ReadMemory, {.deafToFrames = {9, 10, 11, 12}}, {Answer::Cancel},
     idList({kConfirmRead, kTransferFailed}), false},
    {"BlockReadFailsThenOkReadsAllAgain", Op::ReadMemory, {.deafToFrames = {9, 10, 11, 12}}, {Answer::Ok},
     idList({kConfirmRead, kTransferFailed, kReadDone}), true},
    {"BlockWriteRetriedThreeTimes", Op::WriteMemory, {.deafToFrames = {100, 101, 102}}, {},
     idList({kConfirmWrite, kWriteDone}), true},
    {"BlockWriteUnansweredFourTimes", Op::WriteMemory, {.deafToFrames = {100, 101, 102, 103}}, {Answer::Cancel},
     idList({kConfirmWrite, kTransferFailed}), false},
    {"ReadEndUnanswered", Op::ReadMemory, {.silentOnEnd = true}, {}, idList({kConfirmRead, kReadDone}), true},
    {"WriteEndUnanswered", Op::WriteMemory, {.silentOnEnd = true}, {}, idList({kConfirmWrite, kWriteDone}), true},
    {"InfoHandshakeUnanswered", Op::ReadRadioInfo, {.deafToFrames = {1, 2, 3, 4}}, {Answer::Cancel},
     idList({kTransferFailed}), false, Buttons::RetryCancel},
    {"InfoIdentifyUnanswered", Op::ReadRadioInfo, {.deafToFrames = {2}}, {Answer::Cancel},
     idList({kTransferFailed}), false, Buttons::RetryCancel},
    {"InfoIdentifyUnansweredThenRetry", Op::ReadRadioInfo, {.deafToFrames = {2}}, {Answer::Retry},
     idList({kTransferFailed}), true, Buttons::RetryCancel},
    // Retry goes on with the block that failed, so the block read is whole.
    {"InfoBlockUnansweredThenRetry", Op::ReadRadioInfo, {.deafToFrames = {8}}, {Answer::Retry},
     idList({kTransferFailed}), true, Buttons::RetryCancel},
    {"InfoBlockUnansweredThenCancel", Op::ReadRadioInfo, {.deafToFrames = {8}}, {Answer::Cancel},
     idList({kTransferFailed}), false, Buttons::RetryCancel},
    // Finished as the memory operations are, instead of never.
    {"InfoEndUnanswered", Op::ReadRadioInfo, {.silentOnEnd = true}, {}, idList({}), true},
};

// The name lambda turns each case's name into the generated test name, which Google Test requires
// to be letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Link, TimeoutTest, ::testing::ValuesIn(kTimeoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkTimeout, HandshakeRepeatsInvertTheEchoSettingAndComeEvery150ms) {
    LinkRig rig;
    rig.radio.faults().deafToFrames = {1, 2, 3, 4};
    // OK answers the read confirmation; Cancel answers the failure prompt after the fourth silent
    // handshake.
    rig.prompt.answers = {Answer::Ok, Answer::Cancel};
    std::vector<Micros> sentAt;
    std::vector<bool> noEcho;
    // With its events cleared the rig can no longer run the operation, so this test starts it and
    // drives the clock itself.
    rig.events.clear();  // the rig stops following the link
    ASSERT_TRUE(rig.link.startReadMemory(rig.request));
    std::size_t seen = 0;
    // The predicate is polled as virtual time runs; each time the sent list grows it records when
    // and with which echo setting the new frame went out.
    rig.clock.runUntil(
        [&] {
            if (rig.port.sent.size() > seen) {
                seen = rig.port.sent.size();
                sentAt.push_back(rig.clock.now());
                noEcho.push_back(rig.link.noEcho());
            }
            return rig.link.operation() == Op::None;
        },
        kRunLimit);
    // Four handshakes, then the end frame after Cancel.
    ASSERT_EQ(rig.sentCount(kHandshake), 4);
    // The end frame can follow the handshakes, so at least four entries exist and only the first
    // four are checked.
    ASSERT_GE(sentAt.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        // 150'000 microseconds is 150 ms between consecutive handshakes, and each one must flip
        // the echo setting.
        EXPECT_EQ(sentAt[i] - sentAt[i - 1], 150'000) << "repeat " << i;
        EXPECT_NE(noEcho[i], noEcho[i - 1]) << "repeat " << i;
    }
    EXPECT_TRUE(rig.endWasSent());
}

// ---- Retries per block -----------------------------------------------------------------

struct RetryCase {
    const char* name;
    int times;         // the fault on block 7
    // Each bad checksum costs one retry, so "Once" sends block 7 twice and "ThreeTimes" four
    // times.
    int framesOfBlock;  // how often block 7 goes out
    bool failurePrompt;
};
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class ChecksumTest : public ::testing::TestWithParam<RetryCase> {};

TEST_P(ChecksumTest, RequestsABadBlockAgainAtMostThreeTimes) {
    const auto& c = GetParam();
    LinkRig rig;
    // Maps block 7 to how many of its replies carry a bad checksum.
    rig.radio.faults().badChecksumOnBlock = {{7, c.times}};
    rig.prompt.answers = {Answer::Ok, Answer::Cancel};
    ASSERT_EQ(rig.run(Op::ReadMemory), !c.failurePrompt);
    // Block k is read at address 16 * k, so block 7's frame asks for address 112; "FourTimes"
    // exhausts the three retries at four sends and then prompts.
    EXPECT_EQ(rig.sentCount(link::readFrame(7 * 16)), c.framesOfBlock);
    // Cancel answers that prompt, which is why the run fails exactly when a prompt appears.
    const bool prompted = std::count(rig.prompt.shown.begin(), rig.prompt.shown.end(), kTransferFailed) > 0;
    EXPECT_EQ(prompted, c.failurePrompt);
}

INSTANTIATE_TEST_SUITE_P(Link, ChecksumTest,
                         ::testing::Values(RetryCase{"Once", 1, 2, false}, RetryCase{"ThreeTimes", 3, 4, false},
                                           RetryCase{"FourTimes", 4, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkRetry, SendAgainRepeatsABlockWithoutSpendingARetry) {
    LinkRig rig;
    rig.radio.faults().sendAgainOnBlock = {{9, 5}};
    // Block 9 goes out as frame 14: five refusals, then three time-outs.
    rig.radio.faults().deafToFrames = {5 + 9 + 5, 5 + 9 + 6, 5 + 9 + 7};
    ASSERT_EQ(rig.run(Op::WriteMemory), true);
    EXPECT_EQ(rig.prompt.shown, idList({kConfirmWrite, kWriteDone}));
    // Every resend carries the same 16 bytes from address 144, so one frame value counts them all.
    const auto block9 = link::buildDataFrame(9 * 16, std::span<const uint8_t>(rig.link.image().bytes).subspan(9 * 16, 16));
    EXPECT_EQ(rig.sentCount(block9), 1 + 5 + 3);
    EXPECT_EQ(rig.radio.image(), rig.link.image());
}

// ---- Full transfers ---------------------------------------------------------------------

void expectWholeProgress(const std::vector<LinkProgress>& progress) {
    ASSERT_EQ(progress.size(), 704u);
    for (std::size_t i = 0; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].block, static_cast<int>(i) + 1);
        EXPECT_EQ(progress[i].blockCount, 704);
        if (i > 0) {
            EXPECT_GE(progress[i].percent, progress[i - 1].percent);
        }
    }
    EXPECT_EQ(progress.front().percent, 0);
    EXPECT_EQ(progress.back().percent, 100);
}

struct LineCase {
    const char* name;
    Notify notify;
    bool splitReplies;
    std::set<int> garbageBefore;  // block reads whose reply comes after noise
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public ::testing::TestWithParam<LineCase> {
protected:
    // firstBlockFrame is the frame number of block 0: 4 for a read and 5 for a write, as the frame
    // table above gives.
    void setLine(LinkRig& rig, int firstBlockFrame) {
        const auto& c = GetParam();
        rig.port.notify = c.notify;
        if (c.splitReplies)
            for (int f = 1; f < 720; ++f) rig.radio.faults().splitReplyToFrames.insert(f);
        for (int block : c.garbageBefore)
            rig.radio.faults().garbageBeforeReply[firstBlockFrame + block] = {0x06, 'Z', 0x00};
    }
};

TEST_P(LineTest, AFullReadLeavesBothImagesEqual) {
    LinkRig rig;
    setLine(rig, 4);
    ASSERT_EQ(rig.run(Op::ReadMemory), true);
    EXPECT_EQ(rig.prompt.shown, idList({kConfirmRead, kReadDone}));
    EXPECT_EQ(rig.link.image(), rig.radio.image());
    EXPECT_EQ(rig.started, std::vector<Op>{Op::ReadMemory});
    expectWholeProgress(rig.progress);
    // A reply behind noise is asked for once more.
    EXPECT_EQ(rig.blockFramesSent(), 704 + static_cast<int>(GetParam().garbageBefore.size()));
}

TEST_P(LineTest, AFullWriteLeavesBothImagesEqual) {
    LinkRig rig;
    setLine(rig, 5);
    ASSERT_EQ(rig.run(Op::WriteMemory), true);
    EXPECT_EQ(rig.prompt.shown, idList({kConfirmWrite, kWriteDone}));
    EXPECT_EQ(rig.radio.image(), rig.link.image());
    // The document's bytes, except the radio's own model name and version.
    MemoryImage expected = rig.documentImage;
    // The 7 copied bytes are the five letters and two zero bytes, overwriting the document's bytes
    // at 0x29E0 with what the radio keeps there.
    std::copy_n("KORVE\0\0", 7, expected.bytes.begin() + 0x29E0);
    // Likewise 6 bytes at 0x29E8 keep the radio's own value.
    std::copy_n("V102\0\0", 6, expected.bytes.begin() + 0x29E8);
    EXPECT_EQ(rig.radio.image(), expected);
    expectWholeProgress(rig.progress);
}

INSTANTIATE_TEST_SUITE_P(Link, LineTest,
                         ::testing::Values(LineCase{"Clean", Notify::AtThreshold, false, {}},
                                           LineCase{"PortWithoutThreshold", Notify::EveryByte, false, {}},
                                           LineCase{"SplitReplies", Notify::AtThreshold, true, {}},
                                           LineCase{"SplitRepliesNoThreshold", Notify::EveryByte, true, {}},
                                           LineCase{"NoiseBeforeReplies", Notify::AtThreshold, false, {0, 300, 703}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LinkTransfer, WriteEnableCarriesTheFactoryModeByte) {
    for (bool factory : {false, true}) {
        LinkRig rig;
        rig.request.factoryMode = factory;
        ASSERT_EQ(rig.run(Op::WriteMemory), true);
        // factoryMode true puts 0x00 into the write-enable frame and false puts 0xFF.
        EXPECT_EQ(rig.radio.writeEnableMode(), factory ? 0x00 : 0xFF);
    }
}

TEST(LinkTransfer, ARestartAfterTheFailurePromptShowsProgressFromZero) {
    LinkRig rig;
    // Frames 54 to 57 are block 50 sent four times, so the fourth loss brings the failure prompt.
    rig.radio.faults().deafToFrames = {4 + 50, 4 + 51, 4 + 52, 4 + 53};
    // The first OK confirms the read; the second, at the failure prompt, restarts it from block 0.
    rig.prompt.answers = {Answer::Ok, Answer::Ok};
    ASSERT_EQ(rig.run(Op::ReadMemory), true);
    // 50 entries for blocks 0 to 49 read before the failure, one reset entry at block 0 and 0
    // percent, then a whole run of 704.
    ASSERT_EQ(rig.progress.size(), 50u + 1u + 704u);
    EXPECT_EQ(rig.progress[50].block, 0);
    EXPECT_EQ(rig.progress[50].percent, 0);
    EXPECT_EQ(rig.progress[51].block, 1);
    EXPECT_EQ(rig.link.image(), rig.radio.image());
}

TEST(LinkTransfer, ALostPortEndsTheTransferAtOnceWithoutQuestions) {
    LinkRig rig;
    ASSERT_TRUE(rig.link.startReadMemory(rig.request));
    // More than 20 progress entries guarantee the port is lost in the middle of the block reads.
    rig.clock.runUntil([&] { return rig.progress.size() > 20; }, kRunLimit);
    const std::size_t sentBefore = rig.port.sent.size();
    // Clearing the prompt leaves only what the lost port causes in shown and asked.
    rig.prompt.clear();
    rig.link.portLost("the serial port went away");
    EXPECT_EQ(rig.link.operation(), Op::None);
    ASSERT_EQ(rig.outcomes.size(), 1u);
    EXPECT_EQ(rig.outcome().failure, LinkFailure::PortLost);
    EXPECT_EQ(rig.prompt.shown, idList({kPortLost})) << "told, not asked to try again";
    EXPECT_EQ(rig.prompt.asked.back().buttons, Buttons::Ok);
    EXPECT_FALSE(rig.port.isOpen());
    // A predicate that never holds runs two virtual seconds, long enough for any pending reply
    // timer to fire.
    rig.clock.runUntil([] { return false; }, 2'000'000);  // no late time-out acts on the dead port
    EXPECT_EQ(rig.port.sent.size(), sentBefore);
    EXPECT_EQ(rig.outcomes.size(), 1u);
}

// ---- Information block ------------------------------------------------------------------

TEST(LinkInfo, ReadsTheBlockWithoutPasswordModelCheckOrImage) {
    // The identity differs from the rig's defaults, which the information read accepts since it
    // checks no model.
    LinkRig rig(sim::RadioIdentity{.modelName = "ZN-306", .bandCode = 8, .version = "V999"});
    // A password is set, yet the read needs none.
    rig.radio.setPassword("4321");
    const MemoryImage imageBefore = rig.link.image();
    ASSERT_EQ(rig.run(Op::ReadRadioInfo), true);
    EXPECT_TRUE(rig.prompt.shown.empty());
    EXPECT_EQ(rig.link.infoBlock(), rig.radio.info());
    EXPECT_EQ(rig.link.image(), imageBefore);
    EXPECT_TRUE(rig.progress.empty());
    EXPECT_TRUE(rig.started.empty());
    // One handshake, one identify, 16 block reads and one end frame.
    ASSERT_EQ(rig.port.sent.size(), 1u + 1u + 16u + 1u);
    // Address 0x3000 + 16 * k is block 0x300 + k of the frame table, each read exactly once.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(rig.sentCount(link::readFrame(0x3000 + 16 * k)), 1) << k;
}

// ---- Untrusted bytes -------------------------------------------------------------------

TEST(LinkNoise, NoiseOnTheLineEndsInSuccessOrTheFailurePrompt) {
    // The generator below is seeded with the loop value, so each of the 24 seeds replays the same
    // noise on every run.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        LinkRig rig;
        rig.port.notify = seed % 2 ? Notify::EveryByte : Notify::AtThreshold;
        uint32_t x = seed;
        // A linear congruential step; the upper bits of the state, reduced modulo range, give the
        // next value.
        auto next = [&x](uint32_t range) {
            x = x * 1103515245u + 12345u;
            return (x >> 16) % range;
        };
        for (int frame = 1; frame <= 40; ++frame) {
            // Up to 47 random bytes lead the reply to each of the first 40 frames.
            link::Bytes noise(next(48));
            for (auto& b : noise) b = static_cast<uint8_t>(next(256));
            rig.radio.faults().garbageBeforeReply[frame] = noise;
            // About one frame in three also has its reply split.
            if (next(3) == 0) rig.radio.faults().splitReplyToFrames.insert(frame);
        }
        rig.prompt.answers = {Answer::Ok, Answer::Cancel};
        // Seeds cycle through the three operations, and odd seeds get a port that notifies at
        // every byte.
        const Op op = seed % 3 == 0 ? Op::ReadRadioInfo : seed % 3 == 1 ? Op::ReadMemory : Op::WriteMemory;
        // The information read has no confirmation, so its first answer goes to the failure
        // prompt.
        if (op == Op::ReadRadioInfo) rig.prompt.answers = {Answer::Cancel};
        const auto outcome = rig.run(op);
        // Every seed must reach an outcome: either success or the failure prompt, then Cancel.
        ASSERT_TRUE(outcome.has_value()) << "seed " << seed;
        if (*outcome && op == Op::ReadMemory) {
            EXPECT_EQ(rig.link.image(), rig.radio.image()) << "seed " << seed;
        }
    }
}

// ---- Starting ---------------------------------------------------------------------------

TEST(LinkStart, APortThatDoesNotOpenStopsEveryOperationWith9003) {
    for (Op op : {Op::ReadMemory, Op::WriteMemory, Op::ReadRadioInfo}) {
        LinkRig rig;
        rig.port.openError = "no such port";
        EXPECT_EQ(rig.run(op), false);
        EXPECT_EQ(rig.prompt.shown, idList({kPortFailed}));
        // prompt.texts holds the full text shown, with the port's own reason after a blank line.
        EXPECT_NE(rig.prompt.texts.back().find("\n\nno such port"), std::string::npos)
            << "what the port said goes below the message: " << rig.prompt.texts.back();
        EXPECT_EQ(rig.prompt.asked.back().icon, Icon::Critical);
        EXPECT_TRUE(rig.port.sent.empty());
        EXPECT_EQ(rig.link.operation(), Op::None);
    }
}

TEST(LinkStart, OpensThePortWith9600BaudEightBitsNoParityNoFlowControl) {
    LinkRig rig;
    ASSERT_EQ(rig.run(Op::ReadRadioInfo), true);
    ASSERT_FALSE(rig.port.openedWith.empty());
    // front() is the first opening, the one made for this information read.
    const SerialSettings& s = rig.port.openedWith.front();
    EXPECT_EQ(s.device, "/dev/ttyV0");
    EXPECT_EQ(s.baudRate, 9600);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.parity, Parity::None);
    EXPECT_EQ(s.stopBits, 1);
    EXPECT_FALSE(s.flowControl);
}

TEST(LinkStart, DecliningTheConfirmationSendsNothing) {
    for (Op op : {Op::ReadMemory, Op::WriteMemory}) {
        LinkRig rig;
        const MemoryImage before = rig.link.image();
        rig.prompt.answers = {Answer::Cancel};
        // Cancel declines the confirmation, so the port is never opened and no frame goes out.
        EXPECT_EQ(rig.run(op), false);
        EXPECT_EQ(rig.outcome().failure, LinkFailure::Declined);
        EXPECT_EQ(rig.prompt.shown, idList({op == Op::ReadMemory ? kConfirmRead : kConfirmWrite}));
        EXPECT_TRUE(rig.port.sent.empty());
        EXPECT_FALSE(rig.port.isOpen());
        EXPECT_EQ(rig.link.image(), before);
        EXPECT_EQ(rig.link.operation(), Op::None);
    }
}

TEST(LinkStart, OneOperationAtATime) {
    LinkRig rig;
    ASSERT_TRUE(rig.link.startReadRadioInfo(rig.request));
    // While the information read is running, a second start is refused and shows no message.
    EXPECT_FALSE(rig.link.startReadMemory(rig.request));
    EXPECT_TRUE(rig.prompt.shown.empty());
}

}  // namespace
}  // namespace tovel::testing
