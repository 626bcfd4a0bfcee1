// What the link reports and asks, as types: the outcome of every kind of end,
// the stalls it asks about, cancelling, verifying a write, a restart that
// gives every block its retries again, a port lost at the start of the
// exchange, and the one echo setting the program keeps.
#include <gtest/gtest.h>

#include "base/text_ids.h"
#include "link/link_probe.h"
#include "support/link_rig.h"

namespace tovel::testing {
namespace {

using Op = LinkOperation;
using Failure = LinkFailure;
using namespace text_id;

// ---- Outcomes ---------------------------------------------------------------------------
// Frames of a read: 1 handshake, 2 identify, 3 password, 4 + k block k, 708 end.
// Of a write: 1 handshake, 2 identify, 3 write enable, 4 password, 5 + k block k.

struct OutcomeCase {
    const char* name;
    Op op;
    sim::RadioIdentity radio;
    // Faults of the simulated radio; deafToFrames lists the 1-based numbers of sent frames it
    // leaves unanswered.
    sim::RadioFaults faults;
    std::vector<Answer> answers;  // after the confirmation, which is answered OK
    // Expected failure, None for a completed transfer.
    Failure failure;
    // Step the link was in when the operation ended.
    LinkStep step;
    // Address of the block under way at the end, -1 when the end came outside the blocks.
    int blockAddress = -1;
    bool bandSameFamily = false;
    // Whether a write stopped after the radio had stored some of its blocks.
    bool partlyWritten = false;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class OutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

// Runs the operation and checks every field of its outcome; run() returns true exactly when the
// expected failure is None.
TEST_P(OutcomeTest, TellsWhatEndedTheOperationAndWhere) {
    const auto& c = GetParam();
    LinkRig rig(c.radio);
    rig.radio.faults() = c.faults;
    rig.prompt.answers = {Answer::Ok};
    rig.prompt.answers.insert(rig.prompt.answers.end(), c.answers.begin(), c.answers.end());

    ASSERT_EQ(rig.run(c.op), c.failure == Failure::None);
    const LinkOutcome& o = rig.outcome();
    EXPECT_EQ(o.failure, c.failure);
    EXPECT_EQ(o.step, c.step);
    EXPECT_EQ(o.blockAddress, c.blockAddress);
    // The radio's identity is expected only once identification has answered, so an end at
    // Handshake or Identify must leave LinkRadio empty.
    const bool identified = c.step != LinkStep::Handshake && c.step != LinkStep::Identify;
    const LinkRadio said{c.radio.modelName, c.radio.bandCode, c.radio.version};
    EXPECT_EQ(o.radio, identified ? said : LinkRadio{});
    // documentBand is expected to be 1 whatever the radio reports.
    EXPECT_EQ(o.documentBand, 1);
    EXPECT_EQ(o.bandSameFamily, c.bandSameFamily);
    EXPECT_EQ(o.radioPartlyWritten, c.partlyWritten);
    EXPECT_TRUE(o.portError.empty());
    EXPECT_TRUE(o.differences.empty());
}

// Model, version and band refusals end at PasswordRead, after the stored password has been read.
// In ReadBlockUnanswered, frame 9 is block 5 (4 + 5), at address 5 * 16 = 0x50, and frames 10 to
// 12 are its resends. In WriteBlockUnanswered, frame 105 is block 100, at 0x640, after 100 stored
// blocks, hence partly written. A write stalled at block 0 has stored nothing.
const OutcomeCase kOutcomeCases[] = {
    {"Read", Op::ReadMemory, {}, {}, {}, Failure::None, LinkStep::End},
    {"Write", Op::WriteMemory, {}, {}, {}, Failure::None, LinkStep::End},
    {"OtherModel", Op::ReadMemory, {.modelName = "ZN-306"}, {}, {}, Failure::Model, LinkStep::PasswordRead},
    {"OtherVersion", Op::WriteMemory, {.version = "V205"}, {}, {}, Failure::DataVersion, LinkStep::PasswordRead},
    {"OtherBandFamily", Op::WriteMemory, {.bandCode = 8}, {}, {}, Failure::Band, LinkStep::PasswordRead},
    {"SameBandFamilyDeclined", Op::WriteMemory, {.bandCode = 2}, {}, {Answer::Cancel}, Failure::Band,
     LinkStep::PasswordRead, -1, true},
    {"IdentifyUnanswered", Op::ReadMemory, {}, {.deafToFrames = {2}}, {Answer::Cancel}, Failure::NoAnswer,
     LinkStep::Identify},
    {"ReadBlockUnanswered", Op::ReadMemory, {}, {.deafToFrames = {9, 10, 11, 12}}, {Answer::Cancel},
     Failure::NoAnswer, LinkStep::Blocks, 0x50},
    {"WriteBlockUnanswered", Op::WriteMemory, {}, {.deafToFrames = {105, 106, 107, 108}}, {Answer::Cancel},
     Failure::NoAnswer, LinkStep::Blocks, 0x640, false, true},
    {"WriteStalledBeforeItsFirstBlock", Op::WriteMemory, {}, {.deafToFrames = {5, 6, 7, 8}}, {Answer::Cancel},
     Failure::NoAnswer, LinkStep::Blocks, 0x000},
};

INSTANTIATE_TEST_SUITE_P(Link, OutcomeTest, ::testing::ValuesIn(kOutcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A port that fails to open ends each of the three operations with Failure::Port and its error
// text, and no confirmation is asked.
TEST(LinkOutcome, APortThatDoesNotOpenEndsTheOperationWithItsReason) {
    for (Op op : {Op::ReadMemory, Op::WriteMemory, Op::ReadRadioInfo}) {
        LinkRig rig;
        rig.port.openError = "there is no device /dev/ttyV0";
        EXPECT_EQ(rig.run(op), false);
        EXPECT_EQ(rig.outcome().failure, Failure::Port);
        EXPECT_EQ(rig.outcome().portError, "there is no device /dev/ttyV0");
        EXPECT_TRUE(rig.decisions.confirmations.empty()) << "nobody is asked to confirm a transfer that cannot run";
    }
}

// Each single unanswered frame here raises a stall question: Retry answers the identify stall and
// Cancel the block stall. Each stall records its step and block address, -1 before the blocks.
TEST(LinkOutcome, StallsSayWhatTheRadioDidNotAnswer) {
    LinkRig rig;
    // An information read: identify unanswered; after Retry (frames 3 and 4) block
    // 0x3000 + 16 k is frame 5 + k.
    rig.radio.faults().deafToFrames = {2, 5 + 4};
    rig.prompt.answers = {Answer::Retry, Answer::Cancel};
    ASSERT_EQ(rig.run(Op::ReadRadioInfo), false);
    ASSERT_EQ(rig.decisions.stalls.size(), 2u);
    EXPECT_EQ(rig.decisions.stalls[0].step, LinkStep::Identify);
    EXPECT_EQ(rig.decisions.stalls[0].blockAddress, -1);
    EXPECT_FALSE(rig.decisions.stalls[0].fromTheBeginning);
    EXPECT_EQ(rig.decisions.stalls[1].step, LinkStep::Blocks);
    EXPECT_EQ(rig.decisions.stalls[1].blockAddress, 0x3040);
    EXPECT_EQ(rig.outcome().failure, Failure::NoAnswer);
    EXPECT_EQ(rig.outcome().blockAddress, 0x3040);
}

// ---- Mends ------------------------------------------------------------------------------

TEST(LinkRestart, OkAtTheFailurePromptGivesEveryBlockItsRetriesAgain) {
    // Both directions run the same scenario; SCOPED_TRACE tells which one failed.
    for (Op op : {Op::ReadMemory, Op::WriteMemory}) {
        SCOPED_TRACE(op == Op::ReadMemory ? "read" : "write");
        LinkRig rig;
        // Block 5 goes unanswered four times and uses up its retries; after the
        // restart (handshake, identify, [write enable,] password, blocks 0..4) its
        // first frame is unanswered once more, which a fresh retry absorbs.
        const int first = op == Op::ReadMemory ? 4 : 5;  // the frame of block 0
        // Block 5's four attempts end at frame first + 8; the restart's block 0 comes first frames
        // later, and block 5 five frames after that. For a read: 12 + 4 + 5 = 21.
        const int again = (first + 8) + first + 5;         // block 5 after the restart
        rig.radio.faults().deafToFrames = {first + 5, first + 6, first + 7, first + 8, again};
        rig.prompt.answers = {Answer::Ok, Answer::Ok, Answer::Cancel};
        // The single unanswered frame after the restart is absorbed by the renewed retries, so the
        // transfer completes and both images agree.
        ASSERT_EQ(rig.run(op), true);
        EXPECT_EQ(rig.prompt.shown, (std::vector<int>{op == Op::ReadMemory ? kConfirmRead : kConfirmWrite, kTransferFailed,
                                                      op == Op::ReadMemory ? kReadDone : kWriteDone}));
        EXPECT_EQ(rig.radio.image(), rig.link.image());
    }
}

TEST(LinkStart, APortThatDoesNotOpenAgainAfterTheConfirmationEndsTheTransfer) {
    LinkRig rig;
    // The hook runs while the confirmation is open and breaks the port, so opening it afterwards
    // fails. The result is one Port outcome, the port-failed message, nothing sent, no progress
    // window and the link back at Op::None.
    rig.decisions.whileConfirming = [&rig] { rig.port.openError = "the device is not there any more"; };
    ASSERT_TRUE(rig.start(Op::ReadMemory)) << "the transfer was confirmed, so it ends with an outcome";
    ASSERT_EQ(rig.outcomes.size(), 1u);
    EXPECT_EQ(rig.outcome().failure, Failure::Port);
    EXPECT_EQ(rig.outcome().portError, "the device is not there any more");
    EXPECT_EQ(rig.prompt.shown, (std::vector<int>{kConfirmRead, kPortFailed}));
    EXPECT_TRUE(rig.started.empty()) << "no progress window for an exchange that never began";
    EXPECT_TRUE(rig.port.sent.empty());
    EXPECT_EQ(rig.link.operation(), Op::None);
}

// Frames 9 to 12 stall block 5 of the read, and the port is lost while the stall is being asked
// about. The later OK answers start nothing: there is one PortLost outcome, and the handshake goes
// out only once, with no restart.
TEST(LinkPort, ALostPortDuringAQuestionEndsTheOperationOnce) {
    LinkRig rig;
    rig.radio.faults().deafToFrames = {9, 10, 11, 12};
    rig.decisions.whileStalled = [&rig] { rig.link.portLost("the serial port went away"); };
    rig.prompt.answers = {Answer::Ok, Answer::Ok};  // OK to the failure prompt, too late
    ASSERT_EQ(rig.run(Op::ReadMemory), false);
    EXPECT_EQ(rig.outcomes.size(), 1u);
    EXPECT_EQ(rig.outcome().failure, Failure::PortLost);
    EXPECT_EQ(rig.outcome().portError, "the serial port went away");
    EXPECT_EQ(rig.sentCount(link::handshakeFrame()), 1) << "no restart on a port that is gone";
}

// ---- A question that outlives its operation ---------------------------------------------
// The port is pulled, or Cancel pressed, while the link waits for the user's
// answer; the answer is one that would carry the transfer on.

enum class Asked { Confirmation, Stall, Password, Band };
// What happens while the question is open: the port is lost, or the user cancels.
enum class Meanwhile { PortLost, Cancel };

struct QuestionCase {
    const char* name;
    Op op;
    Asked asked;
    Meanwhile meanwhile;
    // The failure the single outcome must report.
    Failure failure;
};
void PrintTo(const QuestionCase& c, std::ostream* os) { *os << c.name; }

class QuestionTest : public ::testing::TestWithParam<QuestionCase> {};

// Whatever the answer, an operation that ended during the question reports one outcome, leaves the
// port closed and the timer stopped, and sends nothing after its end. That means no frame at all
// after a lost port, and at most the end frame after a cancel.
TEST_P(QuestionTest, AnOperationThatEndedDuringTheQuestionStaysEnded) {
    const auto& c = GetParam();
    // Band code 2 is in the same family as the band-1 document, which makes a write ask the band
    // question; code 1 asks nothing.
    LinkRig rig(sim::RadioIdentity{.bandCode = static_cast<uint8_t>(c.asked == Asked::Band ? 2 : 1)});
    // Frames 9 to 12 are block 5 of a read and its resends, which raises the stall question.
    if (c.asked == Asked::Stall) rig.radio.faults().deafToFrames = {9, 10, 11, 12};
    if (c.asked == Asked::Password) {
        rig.radio.setPassword("1234");
        rig.prompt.typed = {"1234"};
    }
    // Frames sent up to the moment the question is handled, so the frames that go out afterwards
    // can be counted.
    std::size_t sentAtQuestion = 0;
    auto meanwhile = [&] {
        sentAtQuestion = rig.port.sent.size();
        if (c.meanwhile == Meanwhile::PortLost) rig.link.portLost("the serial port went away");
        else rig.link.cancel();
    };
    switch (c.asked) {
        case Asked::Confirmation: rig.decisions.whileConfirming = meanwhile; break;
        case Asked::Stall: rig.decisions.whileStalled = meanwhile; break;
        case Asked::Password: rig.decisions.whileAskingPassword = meanwhile; break;
        case Asked::Band: rig.decisions.whileAskingBand = meanwhile; break;
    }

    ASSERT_TRUE(rig.start(c.op));
    rig.clock.runFor(30'000'000);  // long enough for any time-out or retry to come round
    ASSERT_EQ(rig.outcomes.size(), 1u) << "exactly one end";
    EXPECT_EQ(rig.outcome().failure, c.failure);
    EXPECT_EQ(rig.link.operation(), Op::None);
    EXPECT_FALSE(rig.port.isOpen());
    EXPECT_FALSE(rig.timer.isActive());
    // framesAtFinish.front() is the frame count when the operation finished; an equal count now
    // means nothing followed.
    EXPECT_EQ(rig.port.sent.size(), rig.framesAtFinish.front()) << "nothing sent after the end";
    const std::size_t afterQuestion = rig.port.sent.size() - sentAtQuestion;
    if (c.meanwhile == Meanwhile::PortLost) {
        EXPECT_EQ(afterQuestion, 0u) << "nothing sent to a port that is gone";
    } else {
        EXPECT_LE(afterQuestion, 1u) << "at most the end frame";
        if (afterQuestion == 1) {
            EXPECT_TRUE(rig.endWasSent());
        }
    }
    const std::size_t questions = rig.decisions.confirmations.size() + rig.decisions.stalls.size() +
                                  rig.decisions.passwordsOffered.size() + rig.decisions.bands.size();
    // Every case starts with the confirmation, so only the Confirmation case stops at one
    // question; the others have that plus the question they were asked.
    EXPECT_EQ(questions, c.asked == Asked::Confirmation ? 1u : 2u) << "no question asked after the end";
}

const QuestionCase kQuestionCases[] = {
    {"PortLostAtTheConfirmation", Op::ReadMemory, Asked::Confirmation, Meanwhile::PortLost, Failure::PortLost},
    {"PortLostAtTheStall", Op::ReadMemory, Asked::Stall, Meanwhile::PortLost, Failure::PortLost},
    {"PortLostAtThePassword", Op::ReadMemory, Asked::Password, Meanwhile::PortLost, Failure::PortLost},
    {"PortLostAtTheBand", Op::WriteMemory, Asked::Band, Meanwhile::PortLost, Failure::PortLost},
    {"CancelAtTheConfirmation", Op::WriteMemory, Asked::Confirmation, Meanwhile::Cancel, Failure::Cancelled},
    {"CancelAtTheStall", Op::ReadMemory, Asked::Stall, Meanwhile::Cancel, Failure::Cancelled},
    {"CancelAtThePassword", Op::ReadMemory, Asked::Password, Meanwhile::Cancel, Failure::Cancelled},
    {"CancelAtTheBand", Op::WriteMemory, Asked::Band, Meanwhile::Cancel, Failure::Cancelled},
};

INSTANTIATE_TEST_SUITE_P(Link, QuestionTest, ::testing::ValuesIn(kQuestionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cancel -----------------------------------------------------------------------------

struct CancelCase {
    const char* name;
    Op op;
    int afterFrames;      // cancel once this many frames are out
    sim::RadioFaults faults;
    bool partlyWritten;
    // Prompts expected; a cancelled read and an information read show no cancellation message.
    std::vector<int> shown;
};
void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelTest : public ::testing::TestWithParam<CancelCase> {};

// Cancels once afterFrames frames are out. The frame under way is finished, then only the end
// frame is sent and the radio leaves programming mode. A second cancel, with nothing running, adds
// no outcome.
TEST_P(CancelTest, EndsAfterTheFrameUnderWayWithTheEndFrame) {
    const auto& c = GetParam();
    LinkRig rig;
    rig.radio.faults() = c.faults;
    const std::size_t before = rig.outcomes.size();
    ASSERT_TRUE(rig.start(c.op));
    rig.clock.runUntil([&] { return rig.port.sent.size() >= static_cast<std::size_t>(c.afterFrames); }, kRunLimit);
    const std::size_t sentAtCancel = rig.port.sent.size();
    rig.link.cancel();
    ASSERT_EQ(rig.finishRun(c.op, before), false);
    EXPECT_EQ(rig.outcome().failure, Failure::Cancelled);
    EXPECT_EQ(rig.outcome().radioPartlyWritten, c.partlyWritten);
    ASSERT_EQ(rig.port.sent.size(), sentAtCancel + 1) << "nothing but the end frame after the frame under way";
    EXPECT_TRUE(rig.endWasSent());
    rig.clock.runFor(100'000);  // the end frame on its way to the radio
    EXPECT_FALSE(rig.radio.programming()) << "the radio has left programming mode";
    EXPECT_EQ(rig.prompt.shown, c.shown);
    rig.link.cancel();  // nothing runs: nothing happens
    EXPECT_EQ(rig.outcomes.size(), before + 1);
}

// A write cancelled after 20 frames has stored blocks, so it reports kWriteCancelled. After 2
// frames no block has gone out, so nothing is stored and no such message appears. An information
// read shows no prompt at all.
const CancelCase kCancelCases[] = {
    {"ReadInTheBlocks", Op::ReadMemory, 20, {}, false, {kConfirmRead}},
    {"WriteInTheBlocks", Op::WriteMemory, 20, {}, true, {kConfirmWrite, kWriteCancelled}},
    {"WriteBeforeItsFirstBlock", Op::WriteMemory, 2, {}, false, {kConfirmWrite}},
    // A radio that does not answer: the time-out ends it, without the failure prompt.
    {"WriteWhileTheRadioIsSilent", Op::WriteMemory, 20, {.deafToFrames = {20}}, true, {kConfirmWrite, kWriteCancelled}},
    {"InformationRead", Op::ReadRadioInfo, 5, {}, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Link, CancelTest, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the link is at its End step, a cancel still lets the write complete and show kWriteDone.
TEST(LinkCancel, ACancelAfterTheLastBlockLeavesTheTransferWhole) {
    LinkRig rig;
    ASSERT_TRUE(rig.start(Op::WriteMemory));
    rig.clock.runUntil([&] { return rig.link.step() == LinkStep::End; }, kRunLimit);
    rig.link.cancel();
    ASSERT_EQ(rig.finishRun(Op::WriteMemory, 0), true);
    EXPECT_EQ(rig.prompt.shown, (std::vector<int>{kConfirmWrite, kWriteDone}));
}

// ---- Verify -----------------------------------------------------------------------------

TEST(LinkVerify, AVerifiedWriteReadsEveryBlockBack) {
    // With verify set, the write is followed by a read-back of all 704 blocks of 16 bytes, 0x0000
    // to 0x2BFF, each requested once.
    LinkRig rig;
    rig.request.verify = true;
    ASSERT_EQ(rig.run(Op::WriteMemory), true);
    EXPECT_EQ(rig.prompt.shown, (std::vector<int>{kConfirmWrite, kWriteDone}));
    EXPECT_EQ(rig.radio.image(), rig.link.image());
    for (int block = 0; block < 704; ++block) EXPECT_EQ(rig.sentCount(link::readFrame(block * 16)), 1) << block;
    // 704 blocks written, then the pass that reads them back from 0 % to 100 %.
    ASSERT_EQ(rig.progress.size(), 704u + 1u + 704u);
    EXPECT_FALSE(rig.progress[703].verifying);
    EXPECT_EQ(rig.progress[704].block, 0);
    EXPECT_TRUE(rig.progress[704].verifying);
    EXPECT_EQ(rig.progress.back().percent, 100);
    EXPECT_TRUE(rig.progress.back().verifying);
}

TEST(LinkVerify, ABlockTheRadioDidNotStoreFailsTheWrite) {
    LinkRig rig;
    rig.request.verify = true;
    // Blocks 0x30 and 0x2B1 start at 0x0300 and 0x2B10; the radio drops one write of each, so
    // those blocks keep their earlier bytes.
    rig.radio.faults().dropWriteOfBlock = {{0x30, 1}, {0x2B1, 1}};
    const MemoryImage radioBefore = rig.radio.image();
    ASSERT_EQ(rig.run(Op::WriteMemory), false);
    const LinkOutcome& o = rig.outcome();
    EXPECT_EQ(o.failure, Failure::Verify);
    EXPECT_FALSE(o.radioPartlyWritten);
    // Exactly the bytes the radio kept from before.
    std::vector<VerifyDifference> expected;
    for (int block : {0x30, 0x2B1}) {
        // bytes is a 16-bit mask, with bit i set when byte i of the block differs between the
        // radio's old contents and the written image.
        VerifyDifference d{block * 16, 0};
        for (int i = 0; i < 16; ++i)
            if (radioBefore[block * 16 + i] != rig.link.image()[block * 16 + i]) d.bytes |= static_cast<uint16_t>(1u << i);
        expected.push_back(d);
    }
    EXPECT_EQ(o.differences, expected);
    EXPECT_TRUE(rig.endWasSent());
    EXPECT_EQ(rig.prompt.shown, (std::vector<int>{kConfirmWrite, kVerifyFailed}));
    // The message lists each differing block's address with the places imageBlockPlaces names for
    // its mask, one block per line.
    EXPECT_NE(rig.prompt.texts.back().find("0x0300  channel 46\r\n0x2B10  name of group 0, name of group 1"),
              std::string::npos)
        << rig.prompt.texts.back();
}

TEST(LinkVerify, AStallWhileReadingBackWritesAndVerifiesAgain) {
    LinkRig rig;
    rig.request.verify = true;
    // Frames 5..708 write, 709 reads block 0 back, ... block 10 is frame 719.
    rig.radio.faults().deafToFrames = {719, 720, 721, 722};
    // After the stall at block 10 (10 * 16 = 0xA0) is answered OK, the write and its verify run
    // again, so block 0 is read back twice.
    rig.prompt.answers = {Answer::Ok, Answer::Ok};
    ASSERT_EQ(rig.run(Op::WriteMemory), true);
    EXPECT_EQ(rig.prompt.shown, (std::vector<int>{kConfirmWrite, kTransferFailed, kWriteDone}));
    ASSERT_EQ(rig.decisions.stalls.size(), 1u);
    EXPECT_EQ(rig.decisions.stalls[0].step, LinkStep::Verify);
    EXPECT_EQ(rig.decisions.stalls[0].blockAddress, 0xA0);
    EXPECT_EQ(rig.sentCount(link::readFrame(0)), 2);
}

// ---- One echo setting -------------------------------------------------------------------

TEST(LinkEcho, TheInitialSetupAndTheLinkShareTheProgramsEchoSetting) {
    LinkRig rig;
    // The simulated radio is set not to echo.
    rig.radio.setEchoing(false);
    // The Initial Setup's probe, on its own port to the same radio, finds the silent cable...
    VirtualSerialPort probePort{rig.clock, rig.radio};
    VirtualTimer replyTimer{rig.clock};
    VirtualTimer closeTimer{rig.clock};
    {
        // The probe gets its own port and timers but shares the rig's messenger and noEcho, the
        // setting the link reads too.
        LinkProbe probe{probePort, replyTimer, closeTimer, rig.messenger, rig.noEcho};
        bool answered = false;
        // Only the first event is set; it flags that the radio answered.
        probe.setEvents({[&answered] { answered = true; }, {}, {}, {}});
        ASSERT_TRUE(probe.start("/dev/ttyV0"));
        rig.clock.runUntil([&] { return answered; }, kRunLimit);
        ASSERT_TRUE(answered);
        probe.stop();
    }
    // The probe found no echo and stored that in the shared setting.
    EXPECT_TRUE(rig.noEcho);
    // ...so the link's first handshake is answered.
    ASSERT_EQ(rig.run(Op::ReadRadioInfo), true);
    // With noEcho already right, the link's first handshake is answered, so only one is sent.
    EXPECT_EQ(rig.sentCount(link::handshakeFrame()), 1);

    // The cable changes; the link finds out, and the next probe starts from there.
    rig.radio.setEchoing(true);
    // The link meets an echoing radio and sets noEcho back to false.
    ASSERT_EQ(rig.run(Op::ReadRadioInfo), true);
    EXPECT_FALSE(rig.noEcho);
    const int handshakesBefore = probePort.countSent(link::handshakeFrame());
    LinkProbe probe{probePort, replyTimer, closeTimer, rig.messenger, rig.noEcho};
    bool answered = false;
    probe.setEvents({[&answered] { answered = true; }, {}, {}, {}});
    ASSERT_TRUE(probe.start("/dev/ttyV0"));
    rig.clock.runUntil([&] { return answered; }, kRunLimit);
    EXPECT_TRUE(answered);
    // Starting from that setting, the probe is answered after a single handshake.
    EXPECT_EQ(probePort.countSent(link::handshakeFrame()), handshakesBefore + 1);
}

}  // namespace
}  // namespace tovel::testing
