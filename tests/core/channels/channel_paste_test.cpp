/*
 * Checks pasting CSV rows into a group, and deleting positions, through ChannelStore on a default
 * document. PasteCsv maps the rows onto successive positions of the target group from a start
 * position and puts each value through that group's rules. It collects every correction in one
 * PasteReport instead of prompting, and asks the views to redraw each touched channel once. The
 * fixture records those redraws; its Registration objects keep the callbacks connected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_ids.h"
#include "channels/channel_csv.h"
#include "channels/channel_csv_texts.h"
#include "channels/channel_store.h"
#include "document/channel_table.h"
#include "document/defaults.h"
#include "freq/tones.h"
#include "support/scripted_prompt.h"

namespace tovel {
namespace {

// A default document (roger-beep entries 1..5 usable) and a store whose
// views note what they were asked to redraw.
class ChannelPasteTest : public ::testing::Test, protected testing::PromptFixture {
protected:
    // Members are built in declaration order, so session exists before store is built from it. The
    // defaults are applied afterwards, in this body.
    ChannelPasteTest() {
        applyDefaults(session, CivilDate{2026, 1, 1});
        auto& v = store.views();
        views.push_back(v.reShowGrid.set([this](int n) { redrawn.push_back(n); }));
        views.push_back(v.reshowByCh.set([this] { ++emergencyRefills; }));
    }

    Document& doc() { return session.working; }
    // Returning nullptr for a number with no channel lets tests check that a position was cleared.
    const ChannelRecord* channel(int number) {
        const auto position = FindChannel(doc(), number);
        return position ? &doc().slots[*position] : nullptr;
    }
    std::string rxOf(int number) { return StoreToFreText(channel(number)->rxFrequency.raw(), session.band).value; }
    void showGroup(int group) { doc().record.optFeatures.currentGroup = static_cast<int16_t>(group); }

    // The clipboard of three rows copied from group 3: channel 121 (off the
    // raster of most groups, an encode tone only, an unusable roger-beep
    // entry, +100 kHz), an empty position, and channel 123 above the band.
    std::string clipboard() {
        Document source;
        NewChannel(source, 121, "", session.band);
        ChannelRecord& first = source.slots[0];
        first.rxFrequency = "02700125";
        first.txTone = 20;
        first.rogerBeepEntry = 7;
        first.shiftDirection = 2;
        first.offsetFrequency = "0010000";
        first.modulation = 1;
        NewChannel(source, 123, "", session.band);
        source.slots[1].rxFrequency = "03100000";
        // Channel 122 is not in source, so its row is written empty; once pasted, it clears the
        // target position.
        return channelRowsToCsv(source, {121, 122, 123}, session.band);
    }

    DocumentSession session;
    ChannelStore store{session, messages};
    std::vector<Registration> views;
    std::vector<int> redrawn;
    int emergencyRefills = 0;
};

TEST_F(ChannelPasteTest, PasteIntoAnotherGroupAppliesItsRulesAndReportsOnce) {
    showGroup(4);
    // An existing channel at the second target position, 162, shows the empty row deleting it.
    NewChannel(doc(), 162, "27.50000", session.band);
    const PasteReport report = store.PasteCsv(4, 1, clipboard());

    EXPECT_TRUE(prompt.asked.empty());  // nothing shown cell by cell
    EXPECT_EQ(report.pasted, 3);
    ASSERT_NE(channel(161), nullptr);
    EXPECT_EQ(rxOf(161), "27.00000");  // group 4 keeps the 5 kHz raster
    EXPECT_EQ(channel(161)->txTone, 20);
    EXPECT_EQ(channel(161)->rxTone, 0);
    EXPECT_EQ(channel(161)->modulation, 1);
    // Entry 7 is not usable in the default document, so the first usable entry, 1, replaces it.
    EXPECT_EQ(channel(161)->rogerBeepEntry, 1);
    EXPECT_EQ(channel(162), nullptr);  // the empty row cleared the position
    EXPECT_EQ(rxOf(163), "30.10500");  // moved into the band
    // Each correction records channel, field, old and new text, in row order.
    EXPECT_EQ(report.changed, (std::vector<PasteChange>{{161, "rxFrequency", "27.00125", "27.00000"},
                                                        {161, "rogerBeepEntry", "7", "1"},
                                                        {163, "rxFrequency", "31.00000", "30.10500"}}));
    // The rule message is reported once for the whole paste, not once per row.
    EXPECT_EQ(report.ruleMessages, std::vector<std::string>{"text 9021"});
    // Every target position is redrawn once, including the cleared 162, and the by-channel view
    // refills once per paste.
    EXPECT_EQ(redrawn, (std::vector<int>{161, 162, 163}));
    EXPECT_EQ(emergencyRefills, 1);

    // The summary writes each change as channel, field, old and new value, and follows its heading
    // with the rule messages.
    const std::string summary = pasteSummaryText(report, "4 -- PL", messages);
    EXPECT_NE(summary.find("text 9223 161, rogerBeepEntry: text 9216 7, text 9217 1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("text 9220\ntext 9021"), std::string::npos) << summary;
}

TEST_F(ChannelPasteTest, GroupsOfTheFixedPlanAndTheOneChannelVfoKeepWhatTheyMust) {
    showGroup(1);
    NewChannel(doc(), 41, "27.50000", session.band);
    NewChannel(doc(), 42, "27.55000", session.band);
    const PasteReport fixed = store.PasteCsv(1, 1, clipboard());
    // Group 1 is a fixed-plan group, so channel 41 keeps its receive frequency.
    EXPECT_EQ(rxOf(41), "27.50000");
    EXPECT_EQ(channel(41)->txTone, 20);  // the other values are pasted
    ASSERT_NE(channel(42), nullptr);
    // The empty row does not delete fixed-plan channel 42; it is listed as kept.
    EXPECT_EQ(fixed.kept, std::vector<int>{42});
    // The refused frequency shows up as a change back to the channel's own value.
    EXPECT_EQ(fixed.changed.front(), (PasteChange{41, "rxFrequency", "27.00125", "27.50000"}));

    showGroup(6);  // group 6 also takes the ...125 positions
    // Start position 40 puts the first row on channel 280, the last position of group 6.
    store.PasteCsv(6, 40, clipboard());
    EXPECT_EQ(rxOf(280), "27.00125");

    showGroup(13);
    const PasteReport vfo = store.PasteCsv(13, 1, clipboard());
    // Group 13 has one position, so only the first row lands and the other two are counted beyond
    // the group.
    EXPECT_EQ(vfo.pasted, 1);
    EXPECT_EQ(vfo.beyondGroup, 2);
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(ChannelPasteTest, TextWithoutAChannelHeaderChangesNothing) {
    const Document before = doc();
    // Tab-separated text with no channel header is unreadable and leaves the document and the
    // views untouched.
    const PasteReport report = store.PasteCsv(3, 1, "27.205\t67.0\n");
    EXPECT_FALSE(report.readable);
    EXPECT_EQ(doc(), before);
    EXPECT_TRUE(redrawn.empty());
}

TEST_F(ChannelPasteTest, DeleteClearsPositionsButKeepsFixedPlanChannelsAndTheLastChannel) {
    NewChannel(doc(), 41, "27.50000", session.band);
    NewChannel(doc(), 201, "27.50000", session.band);
    NewChannel(doc(), 202, "27.50000", session.band);
    // Positions 1 and 2 of group 1 are channels 41 and 42. Fixed-plan 41 is kept, and 42 does not
    // exist.
    EXPECT_EQ(store.DeleteChannels(1, {1, 2}).kept, std::vector<int>{41});
    // Channels 201 and 202 are deleted; position 3 holds no channel.
    const DeleteReport report = store.DeleteChannels(5, {1, 2, 3});
    EXPECT_EQ(report.deleted, 2);
    EXPECT_EQ(channel(201), nullptr);
    EXPECT_EQ(channel(202), nullptr);

    Document lonely;
    NewChannel(lonely, 300, "27.50000", session.band);
    doc() = lonely;
    // Channel 300, position 20 of group 7, is the document's only channel, so it is kept.
    EXPECT_EQ(store.DeleteChannels(7, {20}).kept, std::vector<int>{300});
    EXPECT_EQ(doc().count(), 1);
}

}  // namespace
}  // namespace tovel
