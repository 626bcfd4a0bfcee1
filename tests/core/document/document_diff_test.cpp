// Two documents compared by meaning, one line per difference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/text_ids.h"
#include "document/channel_table.h"
#include "document/defaults.h"
#include "document/document_diff.h"
#include "document/session.h"

namespace tovel {
namespace {

class DocumentDiffTest : public ::testing::Test {
protected:
    // Two channels inside the default band, a named group 3 and a 60-second timer give each case a
    // known old value to change.
    void SetUp() override {
        applyDefaults(session, CivilDate{2026, 12, 12});
        Document& doc = session.working;
        ASSERT_TRUE(NewChannel(doc, 217, "27.175", session.band));
        ASSERT_TRUE(NewChannel(doc, 218, "27.185", session.band));
        doc.record.groupNames[3] = "EC";
        doc.record.optFeatures.timeoutTimerSeconds = 60;
    }
    // Compares the untouched working copy with an edited copy; the lines keep the order in which
    // documentDifferences returns them.
    std::vector<std::string> linesAfter(const std::function<void(Document&)>& change) {
        Document changed = session.working;
        change(changed);
        std::vector<std::string> lines;
        for (const Difference& d : documentDifferences(session.working, changed, session.band)) lines.push_back(d.line());
        return lines;
    }
    // Assumes the number exists: the index from FindChannel is dereferenced without a check.
    static ChannelRecord& channel(Document& doc, int number) { return doc.slots[*FindChannel(doc, number)]; }

    DocumentSession session;
};

// Expected lines are listed in the order the differ emits them; a line spelled %NAME% is filled in
// from the defaults before comparing.
struct DiffCase {
    const char* name;
    std::function<void(Document&)> change;
    std::vector<std::string> lines;
};

TEST_F(DocumentDiffTest, EachChangeReadsAsOneLineWithTheValuesAsShown) {
    // Frequencies are stored as raw digit strings and shown with five decimals: "02718500" reads
    // 27.18500.
    const DiffCase cases[] = {
        {"receive frequency", [](Document& d) { channel(d, 217).rxFrequency = "02718500"; },
         {"channel 217: RX 27.17500 → 27.18500"}},
        {"transmit offset", [](Document& d) {
             channel(d, 217).shiftDirection = 2;
             channel(d, 217).offsetFrequency = "0010000";
         },
         {"channel 217: TX offset none → +0.10000"}},
        {"tones", [](Document& d) { channel(d, 218).txTone = 1; channel(d, 218).rxTone = 51; },
         {"channel 218: RX tone off → D017N", "channel 218: TX tone off → 67.0"}},
        {"mode, power and a check box", [](Document& d) {
             // The expected lines do not follow the order of assignment, so lines come in the
             // differ's own field order.
             channel(d, 217).modulation = 1;
             channel(d, 217).fmPowerLevel = 2;
             channel(d, 217).scanSkip = 1;
             channel(d, 217).hiCut = 1;
         },
         {"channel 217: scan skip off → on", "channel 217: FM power 4 W → 55 W", "channel 217: mode AM → FM",
          "channel 217: hi cut off → on"}},
        {"channel added and removed", [](Document& d) {
             // The removed channel's line shows its old RX frequency and comes before the added
             // one.
             DeleteChannelNumber(d, 218);
             NewChannel(d, 230, "27.305", BandLimits{25.615, 30.105});
         },
         {"channel 218: removed (RX 27.18500)", "channel 230: added (RX 27.30500)"}},
        {"group name and use", [](Document& d) {
             d.record.groupNames[3] = "MARINA";
             // Flipping the flag makes a change whatever the default is.
             d.record.groupValid[4] = d.record.groupValid[4] ? 0 : 1;
         },
         {"group 3 name: 'EC' → 'MARINA'", "%VALID%"}},
        {"time-out timer", [](Document& d) { d.record.optFeatures.timeoutTimerSeconds = 0; },
         {"time-out timer: 60 s → off"}},
        {"radio-wide setting", [](Document& d) { d.record.optFeatures.squelchLevel += 1; },
         {"%SQUELCH%"}},
        {"roger-beep pattern", [](Document& d) {
             d.record.rogerBeepPatterns[1].repeatCount = 3;
             // Tone and duration are stored in tens: {100, 5} is shown as 1000 Hz, 50 ms.
             d.record.rogerBeepPatterns[1].steps[2] = {100, 5};
         },
         {"%PASSES%", "roger-beep pattern 2 step 3: %STEP% → 1000 Hz, 50 ms"}},
        {"embedded message", [](Document& d) { d.record.embeddedMessages[0] = std::string("HELLO\0", 6); },
         {"%MESSAGE%"}},
        {"the shown group and the order of the slots", [](Document& d) {
             // Neither the shown group nor the slot order counts as a difference, so no line is
             // expected.
             d.record.optFeatures.currentGroup = 9;
             std::swap(d.slots[0], d.slots[1]);
         },
         {}},
    };
    const Document& base = session.working;
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected = c.lines;
        // Each placeholder becomes the text the differ should print from the base value.
        for (std::string& line : expected) {
            // Lines that depend on a default value are completed from it.
            if (line == "%VALID%")
                line = std::string("group 4 in use: ") + (base.record.groupValid[4] ? "yes → no" : "no → yes");
            if (line == "%SQUELCH%")
                line = "squelch level: " + std::to_string(base.record.optFeatures.squelchLevel) + " → " +
                       std::to_string(base.record.optFeatures.squelchLevel + 1);
            if (line == "%PASSES%") {
                const int passes = base.record.rogerBeepPatterns[1].repeatCount;
                // A repeat count of zero is shown as off.
                line = "roger-beep pattern 2 passes: " + (passes == 0 ? std::string("off") : std::to_string(passes)) +
                       " → 3";
            }
            if (line.find("%STEP%") != std::string::npos) {
                const RogerBeepStep& step = base.record.rogerBeepPatterns[1].steps[2];
                // A step with no duration reads none and a zero tone reads silence; otherwise both
                // values are scaled by ten, e.g. tone 50 and duration 3 give "500 Hz, 30 ms".
                const std::string was = step.duration <= 0 ? "none"
                                        : (step.tone == 0 ? std::string("silence") : std::to_string(step.tone * 10) + " Hz") +
                                              ", " + std::to_string(step.duration * 10) + " ms";
                // Six is the length of %STEP%.
                line.replace(line.find("%STEP%"), 6, was);
            }
            if (line == "%MESSAGE%")
                line = "embedded message line 1: '" + base.record.embeddedMessages[0].trimmed() + "' → 'HELLO'";
        }
        std::vector<std::string> got = linesAfter(c.change);
        EXPECT_EQ(got, expected);
    }
}

TEST_F(DocumentDiffTest, EqualDocumentsHaveNoDifferenceAndAChangeHasALabel) {
    EXPECT_TRUE(documentDifferences(session.working, session.working, session.band).empty());
    Document changed = session.working;
    channel(changed, 217).rxTone = 3;
    channel(changed, 217).txTone = 3;
    const auto differences = documentDifferences(session.working, changed, session.band);
    // Two fields of one channel are labelled by that channel, with its number as the argument.
    EXPECT_EQ(changeLabel(differences), (StepName{"channel 217", text_id::kStepChannel, 217}));
    // A single difference names its field; front() is the RX tone, since RX lines precede TX
    // lines.
    EXPECT_EQ(changeLabel({differences.front()}), (StepName{"RX tone of channel 217", text_id::kStepChannel, 217}));
    changed.record.optFeatures.timeoutTimerSeconds = 0;
    // Differences across different parts fall back to a plain count.
    EXPECT_EQ(changeLabel(documentDifferences(session.working, changed, session.band)),
              (StepName{"3 changes", text_id::kStepChanges, 3}));
    // Several changes in one part of the document are named by that part in other languages.
    Document named = session.working;
    // Raising every position of group 5's emergency channels gives two differences within one
    // part: the English text counts them, while the id and number point at group 5.
    for (auto& position : named.record.optFeatures.emergencyChannels[5]) ++position;
    EXPECT_EQ(changeLabel(documentDifferences(session.working, named, session.band)),
              (StepName{"2 changes", text_id::kStepGroup, 5}));
}

}  // namespace
}  // namespace tovel
