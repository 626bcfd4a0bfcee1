// The checks a memory transfer makes before the first block: the password
// stored in the radio, then its model, band and data version.
#include <gtest/gtest.h>

#include "base/text_ids.h"
#include "support/link_rig.h"

namespace tovel::testing {
namespace {

using Op = LinkOperation;
using namespace text_id;
// prompt.shown records this id for the password failure, which has no text id, so the failure
// cases check its wording through prompt.texts.
constexpr int kLiteral = 0;  // "PassWord Failure!"

// ---- Password ---------------------------------------------------------------------------

struct PasswordCase {
    const char* name;
    std::string inRadio;                       // bytes at 0x303C.., 0xFF behind them
    std::string typedBefore;                   // programPassword when the read starts
    std::vector<std::optional<std::string>> typed;  // answers in the password dialog
    // Prompts expected, in order; kLiteral stands for the password failure.
    std::vector<int> shown;
    bool success;
    // programPassword after the run: a typed answer replaces it, even a wrong one, while a
    // cancelled dialog leaves the earlier value.
    std::string passwordAfter;
};
// Lets googletest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class PasswordTest : public ::testing::TestWithParam<PasswordCase> {};

// Each case sets the radio's stored password, the password the link already holds and the queued
// dialog answers, then runs a memory read. It checks the prompts, the password kept afterwards and
// the settings of every password dialog opened.
TEST_P(PasswordTest, ChecksTheRadiosPasswordAndAsksForItOnce) {
    const auto& c = GetParam();
    LinkRig rig;
    rig.radio.setPassword(c.inRadio);
    rig.link.setProgramPassword(c.typedBefore);
    rig.prompt.typed.assign(c.typed.begin(), c.typed.end());

    ASSERT_EQ(rig.run(Op::ReadMemory), c.success);
    EXPECT_EQ(rig.prompt.shown, c.shown);
    EXPECT_EQ(rig.link.programPassword(), c.passwordAfter);
    // No request is recorded when the prompts show no password label, so in those cases this loop
    // checks nothing.
    for (const auto& request : rig.prompt.textRequests) {
        EXPECT_TRUE(request.secret);
        EXPECT_EQ(request.maxLength, 4);
        EXPECT_EQ(request.title, idText(kPasswordCaption));
        EXPECT_EQ(request.initialText, c.typedBefore) << "the dialog opens with the password given so far";
    }
    if (c.success) {
        EXPECT_EQ(rig.link.image(), rig.radio.image());
    } else {
        EXPECT_EQ(rig.prompt.texts.back(), "PassWord Failure!");
        // A refused password stops the read before any block frame, yet the end frame is still
        // sent.
        EXPECT_EQ(rig.blockFramesSent(), 0);
        EXPECT_TRUE(rig.endWasSent());
    }
}

// Stored passwords are cut at the first NUL and trimmed of blanks: "\0AB" counts as none, " AB "
// matches "AB", and the typed "AB  " passes and is kept as "AB". With none stored, nothing is
// asked and a typed "77" stays.
const PasswordCase kPasswordCases[] = {
    {"NoneStored", "", "", {}, {kConfirmRead, kReadDone}, true, ""},
    {"NoneStoredNulFirst", std::string("\0AB", 3), "", {}, {kConfirmRead, kReadDone}, true, ""},
    {"NoneStoredAnyTyped", "", "77", {}, {kConfirmRead, kReadDone}, true, "77"},
    {"AlreadyTyped", "1234", "1234", {}, {kConfirmRead, kReadDone}, true, "1234"},
    {"BlanksAroundTheStoredOne", " AB ", "AB", {}, {kConfirmRead, kReadDone}, true, "AB"},
    {"RightAnswer", "1234", "", {"1234"}, {kConfirmRead, kPasswordLabel, kReadDone}, true, "1234"},
    {"RightAnswerTrailingBlanks", "AB", "x", {"AB  "}, {kConfirmRead, kPasswordLabel, kReadDone}, true, "AB"},
    {"WrongAnswer", "1234", "", {"12"}, {kConfirmRead, kPasswordLabel, kLiteral}, false, "12"},
    {"CancelKeepsTheOneThatFailed", "1234", "99", {std::nullopt},
     {kConfirmRead, kPasswordLabel, kLiteral}, false, "99"},
};

INSTANTIATE_TEST_SUITE_P(Link, PasswordTest, ::testing::ValuesIn(kPasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer accepted for the read is kept as programPassword, so the write that follows asks for
// no password and kPasswordLabel is shown once in all.
TEST(LinkPassword, ATypedPasswordServesTheNextTransfer) {
    LinkRig rig;
    rig.radio.setPassword("9876");
    rig.prompt.typed = {"9876"};
    ASSERT_EQ(rig.run(Op::ReadMemory), true);
    ASSERT_EQ(rig.run(Op::WriteMemory), true);
    EXPECT_EQ(rig.prompt.shown, (std::vector<int>{kConfirmRead, kPasswordLabel, kReadDone, kConfirmWrite, kWriteDone}));
}

// ---- Model, band and version ------------------------------------------------------------

struct ModelCase {
    const char* name;
    Op op;
    sim::RadioIdentity radio;
    std::vector<Answer> answers;  // after the confirmation
    std::vector<int> shown;
    bool success;
    std::string alsoAccepted = {};  // a version besides "V102" the rules accept
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class ModelTest : public ::testing::TestWithParam<ModelCase> {};

// The first queued answer confirms the transfer; the case's answers follow for the band question.
// A refused radio gets no block frame, does get an end frame, and keeps its image unchanged.
TEST_P(ModelTest, TakesOnlyARadioOfTheDocumentsModelBandAndVersion) {
    const auto& c = GetParam();
    LinkRig rig(c.radio);
    // Adds a rule pairing the program's V102 with the case's version, which makes that radio
    // version acceptable.
    if (!c.alsoAccepted.empty()) rig.rules.pairs.emplace_back("V102", c.alsoAccepted);
    // Snapshot taken before the run, so a refused operation can be shown to leave the radio
    // untouched.
    const MemoryImage radioBefore = rig.radio.image();
    rig.prompt.answers = {Answer::Ok};
    rig.prompt.answers.insert(rig.prompt.answers.end(), c.answers.begin(), c.answers.end());

    ASSERT_EQ(rig.run(c.op), c.success);
    EXPECT_EQ(rig.prompt.shown, c.shown);
    if (!c.success) {
        EXPECT_EQ(rig.blockFramesSent(), 0);
        EXPECT_TRUE(rig.endWasSent());
        EXPECT_EQ(rig.radio.image(), radioBefore);
    }
}

// The rig's document is band 1: band 2 is the same family, so a write asks first; band 8 is
// refused for writing; reads take any band. The last two cases fix the order of checks: model,
// then version, then band.
const ModelCase kModelCases[] = {
    {"ReadOtherModel", Op::ReadMemory, {.modelName = "ZN-306"}, {}, {kConfirmRead, kModelDiffers}, false},
    {"WriteOtherModel", Op::WriteMemory, {.modelName = "ZN-306"}, {}, {kConfirmWrite, kModelDiffers}, false},
    {"ReadIgnoresTheBand", Op::ReadMemory, {.bandCode = 8}, {}, {kConfirmRead, kReadDone}, true},
    {"WriteSameBandFamilyOk", Op::WriteMemory, {.bandCode = 2}, {Answer::Ok},
     {kConfirmWrite, kBandSameFamily, kWriteDone}, true},
    {"WriteSameBandFamilyCancel", Op::WriteMemory, {.bandCode = 2}, {Answer::Cancel},
     {kConfirmWrite, kBandSameFamily}, false},
    {"WriteOtherBandFamily", Op::WriteMemory, {.bandCode = 8}, {}, {kConfirmWrite, kBandDiffers}, false},
    {"ReadUnknownVersion", Op::ReadMemory, {.version = "V101"}, {}, {kConfirmRead, kVersionRejected}, false},
    {"ReadAcceptedOlderVersion", Op::ReadMemory, {.version = "V101"}, {}, {kConfirmRead, kReadDone}, true, "V101"},
    {"ModelComesBeforeVersion", Op::WriteMemory, {.modelName = "ZN-306", .version = "V101"}, {},
     {kConfirmWrite, kModelDiffers}, false},
    {"VersionComesBeforeBand", Op::WriteMemory, {.bandCode = 8, .version = "V101"}, {},
     {kConfirmWrite, kVersionRejected}, false},
};

INSTANTIATE_TEST_SUITE_P(Link, ModelTest, ::testing::ValuesIn(kModelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// texts[0] is the confirmation. The rejection shows the radio's V205 as V2.05 and the program's
// V102 as V1.02, with the lines joined by CR LF.
TEST(LinkModel, TheVersionMessageNamesBothVersions) {
    LinkRig rig(sim::RadioIdentity{.version = "V205"});
    ASSERT_EQ(rig.run(Op::ReadMemory), false);
    ASSERT_EQ(rig.prompt.texts.size(), 2u);
    EXPECT_EQ(rig.prompt.texts[1], idText(kVersionRejected) + "\r\n" + idText(kVersionOfRadio) +
                                       " V2.05\r\n" + idText(kVersionOfProgram) + " V1.02");
}

TEST(LinkModel, TheIdentificationIsKeptAndCopiedIntoTheImage) {
    LinkRig rig(sim::RadioIdentity{.modelName = "KORVE", .bandCode = 1, .version = "V102", .extra = {0x12, 0x34}});
    rig.radio.faults().deafToFrames = {4};  // block 0 once: stop and look before it is read
    rig.link.startReadMemory(rig.request);
    // Runs until the link reaches its block step; with block 0 held back, the image can be checked
    // before any block is read into it.
    rig.clock.runUntil([&] { return rig.link.step() == LinkStep::Blocks; }, kRunLimit);
    EXPECT_EQ(rig.link.radio(), (LinkRadio{"KORVE", 1, "V102"}));
    const auto& image = rig.link.image().bytes;
    // The model is written at 0x29E0 as seven bytes padded with NULs, the version starts at
    // 0x29E8, and the two extra bytes land at 0x29EC and 0x29ED.
    EXPECT_TRUE(std::equal(image.begin() + 0x29E0, image.begin() + 0x29E7, "KORVE\0\0"));
    EXPECT_EQ(image[0x29E8], 'V');
    EXPECT_EQ(image[0x29EC], 0x12);
    EXPECT_EQ(image[0x29ED], 0x34);
}

}  // namespace
}  // namespace tovel::testing
