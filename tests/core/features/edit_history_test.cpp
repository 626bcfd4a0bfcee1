// Undo and redo of the working document across the kinds of change the
// windows make, the fresh history of a replaced document, the modified state
// and keystroke merging.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/text_ids.h"
#include "channels/channel_store.h"
#include "channels/group_settings.h"
#include "document/document_files.h"
#include "features/embedded_message.h"
#include "features/opt_features.h"
#include "features/reset_mode.h"
#include "features/roger_beep_patterns.h"
#include "link/image_codec.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

// Starts from a new document in which channel 201 has a receive frequency, and starts the history
// only after that.
class EditHistoryTest : public ::testing::Test, protected testing::PromptFixture {
protected:
    void SetUp() override {
        // SetUp is also called again by hand for each case of the change table, which resets the
        // document and its history.
        createNewDocument(ctx);
        // Channel 201 (group 5, position 1) to work on.
        store.SetChannelValue(5, 1, field::kRxFrequency, "27.615");
        // Started last, so the frequency set above is the baseline and is not an undoable step.
        session.startHistory();
    }
    Document& doc() { return session.working; }
    // FindChannel's optional slot index is dereferenced unchecked, so channel 201 must exist;
    // SetUp makes sure it does.
    ChannelRecord& channel201() { return doc().slots[*FindChannel(doc(), 201)]; }

    testing::TempFolder folder;
    VersionRules versions = VersionRules::ownOnly();
    DocumentSession session;
    // A fixed date, so anything the document takes from today is the same on every run.
    DocumentContext ctx{session, messages, versions, folder.path(), [] { return CivilDate{2026, 12, 12}; }};
    // The store and the roger-beep editor work on the same session, so their edits land in its
    // history.
    ChannelStore store{session, messages};
    RogerBeepEditor rogerBeeps{session, store};
};

// One kind of change: a name for the trace, the action applied to the fixture, and the label its
// undo step must carry.
struct ChangeCase {
    const char* name;
    std::function<void(EditHistoryTest&, DocumentSession&, ChannelStore&, RogerBeepEditor&)> change;
    // In English, and the part of the document other languages name.
    StepName label;
};

// Windows change feature values through the core setters inside one recorded
// step, as the feature windows do.
void recorded(DocumentSession& s, const std::function<void(DocumentRecord&)>& change) {
    // An empty label lets the step name itself from what changed, as the expected labels below
    // show.
    s.recordChange({}, [&] { change(s.working.record); });
}

// Every entry must really change the document, so the toggling ones read the current value and
// store the other one.
const ChangeCase kChanges[] = {
    {"grid cell: receive frequency",
     [](auto&, auto&, ChannelStore& store, auto&) { store.SetChannelValue(5, 1, field::kRxFrequency, "27.625"); },
     {"RX frequency of channel 201", text_id::kStepChannel, 201}},
    {"editor field: transmit tone",
     [](auto&, auto&, ChannelStore& store, auto&) { store.SetChannelValue(5, 1, field::kTxTone, "5"); },
     {"TX tone of channel 201", text_id::kStepChannel, 201}},
    {"editor check box: scan skip",
     [](auto&, auto&, ChannelStore& store, auto&) { store.SetChannelValue(5, 1, field::kScanSkip, "1"); },
     {"scan skip of channel 201", text_id::kStepChannel, 201}},
    {"new channel", [](auto&, auto&, ChannelStore& store, auto&) { store.SetChannelValue(5, 2, field::kRxFrequency, "27.635"); },
     {"new channel 202", text_id::kStepChannel, 202}},
    {"deleted channel", [](auto&, auto&, ChannelStore& store, auto&) { store.SetChannelValue(5, 1, field::kRxFrequency, ""); },
     {"delete channel 201", text_id::kStepChannel, 201}},
    {"optional feature: time-out timer",
     [](auto&, DocumentSession& s, auto&, auto&) { recorded(s, [](DocumentRecord& r) { SaveOptFeat(r, opt_control::kTimeoutTimer, 8); }); },
     {"time-out timer", text_id::kStepOptFeatures, 0}},
    {"embedded message",
     [](auto&, DocumentSession& s, auto&, auto&) { recorded(s, [](DocumentRecord& r) { storeEmbeddedLine(r, 1, "HELLO"); }); },
     {"embedded message line 2", text_id::kStepEmbeddedLine, 2}},
    {"group name",
     [](auto&, DocumentSession& s, auto&, auto&) { recorded(s, [](DocumentRecord& r) { storeGroupName(r, 5, "MARINA"); }); },
     {"group 5 name", text_id::kStepGroup, 5}},
    {"group validity",
     [](auto&, DocumentSession& s, auto&, auto&) {
         // Stores the opposite of group 6's current validity.
         recorded(s, [](DocumentRecord& r) { setGroupValid(r, 6, r.groupValid[6] == 0); });
     },
     {"group 6 in use", text_id::kStepGroup, 6}},
    {"reset mode channel",
     [](auto&, DocumentSession& s, auto&, auto&) {
         // Chooses 3 when entry 3 of modeGroupChannel holds 2, and 2 otherwise.
         recorded(s, [](DocumentRecord& r) { chooseResetChannel(r, ResetMode::Normal, r.optFeatures.modeGroupChannel[3] == 2 ? 3 : 2); });
     },
     {"reset channel in normal mode, channel", text_id::kStepResetMode, 0}},
    {"prompt tone pause",
     [](auto&, auto&, auto&, RogerBeepEditor& editor) { editor.storePause(editor.pattern().interval == 20 ? 30 : 20); },
     {"roger-beep pattern 1", text_id::kStepPromptTones, 1}},
    {"an operation recorded by its caller as one step",
     [](auto&, DocumentSession& s, ChannelStore& store, auto&) {
         // The outer recordChange carries the caller's label. The three SetChannelValue calls
         // inside it then make one step, not three.
         s.recordChange({"Paste 3 channels", text_id::kStepPaste, 3}, [&] {
             for (int k = 2; k <= 4; ++k) store.SetChannelValue(5, k, field::kRxFrequency, "27.7" + std::to_string(k));
         });
     },
     {"Paste 3 channels", text_id::kStepPaste, 3}},
    {"rows pasted into the grid",
     [](auto&, DocumentSession& s, ChannelStore& store, auto&) {
         // A row copied from channel 201. Pasting it twice at position 2 gives one step labelled
         // with the row count.
         CsvChannelRow row{1, 201, s.working.slots[*FindChannel(s.working, 201)]};
         store.PasteChannels(5, 2, {row, row});
     },
     {"paste of 2 channels", text_id::kStepPaste, 2}},
    {"rows deleted in the grid",
     [](auto&, auto&, ChannelStore& store, auto&) { store.DeleteChannels(5, {1}); }, {"delete of 1 channel", text_id::kStepDelete, 1}},
    {"channels imported from a list",
     [](auto&, DocumentSession& s, ChannelStore& store, auto&) {
         // Three copies of channel 201 renumbered 202 to 204. One ApplyImport makes one step
         // labelled with the count.
         ImportPlan plan;
         plan.readable = true;
         for (int number : {202, 203, 204}) {
             ChannelRecord channel = s.working.slots[*FindChannel(s.working, 201)];
             channel.channelNumber = static_cast<int16_t>(number);
             plan.channels.push_back(channel);
         }
         store.ApplyImport(plan);
     },
     {"import of 3 channels", text_id::kStepImport, 3}},
};

TEST_F(EditHistoryTest, EveryKindOfChangeIsUndoneAndRedoneAsOneNamedStep) {
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        // Resets the document and history so each case starts from the same state. The fixture's
        // own SetUp has already run once before the loop.
        SetUp();
        const Document before = doc();
        c.change(*this, session, store, rogerBeeps);
        const Document after = doc();
        // Without a real change, the undo and redo checks below would pass while proving nothing.
        ASSERT_FALSE(sameDocumentContent(before, after)) << "the change changed nothing";
        EXPECT_EQ(session.history.steps(), 1u);
        EXPECT_EQ(session.history.undoLabel(), c.label);

        ASSERT_TRUE(session.undo());
        EXPECT_TRUE(sameDocumentContent(doc(), before));
        // The step under test is the only one, so nothing older is left to undo.
        EXPECT_FALSE(session.history.canUndo());
        EXPECT_EQ(session.history.redoLabel(), c.label);

        ASSERT_TRUE(session.redo());
        EXPECT_TRUE(sameDocumentContent(doc(), after));
        EXPECT_FALSE(session.history.canRedo());
    }
}

TEST_F(EditHistoryTest, StepsUndoInOrderAndANewChangeDropsTheRedo) {
    store.SetChannelValue(5, 1, field::kRxFrequency, "27.625");
    store.SetChannelValue(5, 1, field::kTxTone, "5");
    ASSERT_TRUE(session.undo());
    // Only the tone went back. The earlier frequency edit stays, stored as 02762500 for 27.625.
    EXPECT_EQ(channel201().txTone, 0);
    EXPECT_EQ(channel201().rxFrequency.trimmed(), "02762500");
    EXPECT_EQ(session.history.undoLabel().english, "RX frequency of channel 201");

    store.SetChannelValue(5, 1, field::kScanSkip, "1");
    // A new change after an undo drops the undone tone step, so there is nothing to redo.
    EXPECT_FALSE(session.history.canRedo());
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    // Two undos remove the scan skip and the frequency edit, leaving the 27.615 set before the
    // history started.
    EXPECT_EQ(channel201().rxFrequency.trimmed(), "02761500");
    // undo returns false when there is nothing left to undo.
    EXPECT_FALSE(session.undo());
}

TEST_F(EditHistoryTest, AChangeMadeOutsideAStepIsKeptAsAStepOfItsOwn) {
    // This write bypasses recordChange, yet it becomes a step ahead of the tone change and is
    // named from the field it touched.
    doc().record.optFeatures.timeoutTimerSeconds = 90;  // e.g. a window storing on open
    store.SetChannelValue(5, 1, field::kTxTone, "5");
    ASSERT_EQ(session.history.steps(), 2u);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(doc().record.optFeatures.timeoutTimerSeconds, 90);  // only the tone went
    EXPECT_EQ(session.history.undoLabel().english, "time-out timer");
}

TEST_F(EditHistoryTest, UndoKeepsTheGroupTheGridShowsAndDoesNotCountAGroupSwitchAsAChange) {
    store.SetChannelValue(5, 1, field::kTxTone, "5");
    // Switching the shown group changes the record but makes no step, and the undo of the tone
    // leaves it at 7.
    setCurrentGroup(doc().record, 7);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(doc().record.optFeatures.currentGroup, 7);
    EXPECT_FALSE(session.history.canUndo());
}

TEST_F(EditHistoryTest, KeystrokesOfOneFieldAreOneStep) {
    const std::string original = embeddedLineText(doc().record, 0);
    const std::string originalSecond = embeddedLineText(doc().record, 1);
    // Merge::Typing joins successive edits of the same line into the step that is still open.
    auto type = [&](int line, const char* text) {
        session.recordChange({}, [&] { storeEmbeddedLine(doc().record, line, text); }, Merge::Typing);
    };
    type(0, "H");
    type(0, "HE");
    type(0, "HEY");
    EXPECT_EQ(session.history.steps(), 1u);
    type(1, "A");  // another field: a step of its own
    type(0, "HEYO");  // back in the first field: a new step
    EXPECT_EQ(session.history.steps(), 3u);

    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(embeddedLineText(doc().record, 1), originalSecond);
    EXPECT_EQ(embeddedLineText(doc().record, 0), "HEY");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(embeddedLineText(doc().record, 0), original);
    EXPECT_FALSE(session.history.canUndo());

    // After an undo the next keystroke starts a new step, and typing back to
    // where a step began leaves no step.
    type(0, "X");
    type(0, "XY");
    // X and XY merged into one step.
    ASSERT_EQ(session.history.steps(), 1u);
    ASSERT_TRUE(session.undo());
    // Z starts a fresh step rather than merging into the undone one, so one undo brings back the
    // original text.
    type(0, "Z");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(embeddedLineText(doc().record, 0), original);
}

TEST_F(EditHistoryTest, UndoBackToTheSavedStateLeavesTheDocumentUnmodified) {
    store.SetChannelValue(5, 1, field::kTxTone, "5");
    // Saving marks this point in the history as the one the file matches; isDocumentModified
    // compares against it.
    ASSERT_TRUE(writeDocumentFile(ctx, (folder.path() / "a.dat").string()));
    EXPECT_FALSE(isDocumentModified(session));

    store.SetChannelValue(5, 1, field::kRxFrequency, "27.625");
    EXPECT_TRUE(isDocumentModified(session));
    ASSERT_TRUE(session.undo());
    EXPECT_FALSE(isDocumentModified(session));
    ASSERT_TRUE(session.undo());  // before the save: modified against the file
    EXPECT_TRUE(isDocumentModified(session));
    ASSERT_TRUE(session.redo());
    EXPECT_FALSE(isDocumentModified(session));
}

TEST_F(EditHistoryTest, NewOpenAndAReadFromTheRadioStartAFreshHistory) {
    const std::string path = (folder.path() / "b.dat").string();
    ASSERT_TRUE(writeDocumentFile(ctx, path));
    MemoryImage image;
    // The image is taken from the saved document, so takeRadioImage has a complete image to load.
    encodeImage(session, image);

    const std::pair<const char*, std::function<void()>> replacements[] = {
        {"new", [&] { createNewDocument(ctx); }},
        {"open", [&] { ASSERT_TRUE(openDocumentFile(ctx, path)); }},
        {"read from the radio", [&] { takeRadioImage(image, session); }},
    };
    for (const auto& [name, replace] : replacements) {
        SCOPED_TRACE(name);
        // Each round makes an undoable change first, so a false canUndo afterwards shows the
        // replacement cleared the history.
        store.SetChannelValue(5, 1, field::kRxFrequency, "27.645");
        ASSERT_TRUE(session.history.canUndo());
        replace();
        EXPECT_FALSE(session.history.canUndo());
        EXPECT_FALSE(session.undo());
    }
}

}  // namespace
}  // namespace tovel
