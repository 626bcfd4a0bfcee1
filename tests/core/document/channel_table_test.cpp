/*
 * Checks the channel table of a Document. Group numbering gives groups 0 to 12 forty channels
 * each, group 13 one and group 14 eight, and any other group falls back to group 0. Channels sit
 * in the first count() slots in insertion order. NewChannel appends a record reset to defaults and
 * refuses duplicates, numbers outside 1 to 529 and a full table. Deleting shifts the later slots
 * down. Lookups see only slots below the count, and the count is capped at kMaxChannels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "document/channel_table.h"

namespace tovel {
namespace {

// Typed MHz values are stored as eight digits in 10 Hz units; for example "27.615" is stored as
// "02761500".
const BandLimits kBand = ParseBandLimits("25.615 - 30.105 MHz");

std::vector<int> numbersInOrder(const Document& doc) {
    std::vector<int> numbers;
    // Only slots below count() are read, so stale slots past the end never show up.
    for (int i = 0; i < doc.count(); ++i) numbers.push_back(doc.slots[i].channelNumber);
    return numbers;
}

TEST(ChannelNumbering, GroupBaseAndSize) {
    struct Case {
        int group, base, size, firstNumber, lastNumber;
    };
    // Trace for group 5: base 5×40 = 200, so numbers 201 to 240. Group 13 starts at 520 and holds
    // only 521. Group 14 starts at 521 and holds 522 to 529. Groups 15 and -1 fall back to group
    // 0.
    const Case cases[] = {
        {0, 0, 40, 1, 40},       {1, 40, 40, 41, 80},     {5, 200, 40, 201, 240},
        {12, 480, 40, 481, 520}, {13, 520, 1, 521, 521},  {14, 521, 8, 522, 529},
        {15, 0, 40, 1, 40},      {-1, 0, 40, 1, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(GroupBase(c.group), c.base);
        EXPECT_EQ(GroupSize(c.group), c.size);
        EXPECT_EQ(GroupBase(c.group) + 1, c.firstNumber);
        EXPECT_EQ(GroupBase(c.group) + GroupSize(c.group), c.lastNumber);
    }
}

TEST(ChannelNumbering, GroupLabels) {
    DocumentRecord record;
    record.groupNames[0] = "EU";
    record.groupNames[4] = "PL";
    // A NUL inside the name ends the label text, giving "AB". Group 5's empty name gives "5 -- ".
    // Groups 13 and 14 have fixed labels, and groups out of range use group 0's label.
    record.groupNames[7].bytes = {'A', 'B', '\0', 'X', ' ', ' '};
    struct Case {
        int group;
        const char* label;
    };
    const Case cases[] = {
        {0, "0 -- EU"}, {4, "4 -- PL"},     {5, "5 -- "},       {7, "7 -- AB"},
        {13, "13 -- VFO"}, {14, "14 -- MEM"}, {15, "0 -- EU"}, {99, "0 -- EU"},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupLabel(record, c.group), c.label) << c.group;
}

TEST(ChannelList, NewChannelTakesTheDefaultsAtTheNextSlot) {
    Document doc;
    ASSERT_TRUE(NewChannel(doc, 41, "27.405", kBand));
    // The slot taken next holds stale data from an earlier document.
    doc.slots[1].scanSkip = 1;
    doc.slots[1].rxTone = 12;
    doc.slots[1].shiftDirection = 2;
    doc.slots[1].offsetFrequency = "0010000";
    doc.slots[1].rxStepClass = 2;
    // The expected record is a default ChannelRecord apart from number, roger-beep entry 1,
    // frequency and an all-NUL offset. That shows NewChannel overwrites every stale field in the
    // slot instead of only setting a few.
    ASSERT_TRUE(NewChannel(doc, 201, "27.615", kBand));

    ChannelRecord expected;
    expected.channelNumber = 201;
    expected.rogerBeepEntry = 1;
    expected.rxFrequency = "02761500";
    expected.offsetFrequency.bytes.fill('\0');
    EXPECT_EQ(doc.count(), 2);
    EXPECT_EQ(doc.slots[1], expected);
    EXPECT_EQ(doc.slots[0].channelNumber, 41);
}

TEST(ChannelList, NewChannelRefusesDuplicatesBadNumbersAndAFullTable) {
    Document doc;
    ASSERT_TRUE(NewChannel(doc, 7, "27.0", kBand));
    EXPECT_FALSE(NewChannel(doc, 7, "27.5", kBand));
    EXPECT_FALSE(NewChannel(doc, 0, "27.5", kBand));
    // Duplicate 7, 0 and 530 are each refused without changing the count, and the first channel
    // keeps its frequency.
    EXPECT_FALSE(NewChannel(doc, 530, "27.5", kBand));
    EXPECT_EQ(doc.count(), 1);
    EXPECT_EQ(doc.slots[0].rxFrequency.trimmed(), "02700000");

    for (int n = 1; n <= kMaxChannels; ++n) {
        // Channel 7 is already in the table, so it is skipped to avoid a refused duplicate.
        if (n == 7) continue;
        ASSERT_TRUE(NewChannel(doc, n, "27.0", kBand)) << n;
    }
    EXPECT_EQ(doc.count(), kMaxChannels);
    DeleteChannelNumber(doc, 300);
    // Deleting frees one slot, so 300 can be added once more, after which it is a duplicate again.
    EXPECT_TRUE(NewChannel(doc, 300, "27.0", kBand));
    EXPECT_FALSE(NewChannel(doc, 300, "27.0", kBand));

    // A count beyond the table (a damaged file) is never read or written past.
    doc.record.channelCount = 600;
    // A damaged count of 600 is capped at kMaxChannels. The table then reads as full, so
    // NewChannel fails.
    EXPECT_EQ(channelsInUse(doc), kMaxChannels);
    EXPECT_FALSE(NewChannel(doc, 12, "27.0", kBand));
    EXPECT_FALSE(FindChannel(doc, 1000).has_value());
}

TEST(ChannelList, DeletingKeepsTheOrderOfTheOthers) {
    Document doc;
    const std::vector<int> numbers = {4, 9, 1, 7, 10, 2, 8, 3, 6, 5};
    for (int n : numbers) ASSERT_TRUE(NewChannel(doc, n, "27.0", kBand));

    // Channel 7 was at position 3. The later slots shift down one place each, so 10 now sits at
    // position 3.
    EXPECT_TRUE(DeleteChannelNumber(doc, 7));
    EXPECT_EQ(numbersInOrder(doc), (std::vector<int>{4, 9, 1, 10, 2, 8, 3, 6, 5}));
    EXPECT_FALSE(FindChannel(doc, 7).has_value());
    EXPECT_EQ(FindChannel(doc, 10), 3);

    // Nine channels remain, so index 8 is the last slot in use.
    EXPECT_TRUE(DeleteChannelAt(doc, 8));  // the last slot in use
    EXPECT_TRUE(DeleteChannelAt(doc, 0));
    EXPECT_EQ(numbersInOrder(doc), (std::vector<int>{9, 1, 10, 2, 8, 3, 6}));

    EXPECT_FALSE(DeleteChannelNumber(doc, 7));
    // After the two deletions the count is 7, so index 7 is already out of range, as is -1.
    EXPECT_FALSE(DeleteChannelAt(doc, 7));
    EXPECT_FALSE(DeleteChannelAt(doc, -1));
    EXPECT_EQ(doc.count(), 7);
    // Slots past the count hold stale records that lookups do not see.
    doc.slots[7].channelNumber = 77;
    EXPECT_FALSE(FindChannel(doc, 77).has_value());
}

TEST(ChannelList, ChannelsInGroupListsPositionsAscending) {
    Document doc;
    for (int n : {83, 81, 80, 121, 92, 41, 521, 529, 522}) ASSERT_TRUE(NewChannel(doc, n, "27.0", kBand));
    // Results are channel numbers minus the group base, sorted. Group 2 (81 to 120) holds 83, 81
    // and 92, giving {1, 3, 12}. Channel 80 belongs to group 1 as its 40th channel.
    EXPECT_EQ(ChannelsInGroup(doc, 2), (std::vector<int>{1, 3, 12}));
    EXPECT_EQ(ChannelsInGroup(doc, 1), (std::vector<int>{1, 40}));
    EXPECT_EQ(ChannelsInGroup(doc, 13), (std::vector<int>{1}));
    EXPECT_EQ(ChannelsInGroup(doc, 14), (std::vector<int>{1, 8}));
    EXPECT_TRUE(ChannelsInGroup(doc, 7).empty());
}

TEST(ChannelList, ChannelPresentNeedsAFrequencyAndNoEmptyMark) {
    Document doc;
    for (int n : {1, 2, 3, 4}) ASSERT_TRUE(NewChannel(doc, n, "27.0", kBand));
    // An all-F frequency counts as blank, just like an empty one.
    doc.slots[1].rxFrequency = "FFFFFFFF";
    doc.slots[2].rxFrequency = "";
    doc.slots[3].isEmpty = 1;
    EXPECT_TRUE(ChannelPresent(doc, 1));
    EXPECT_FALSE(ChannelPresent(doc, 2));
    EXPECT_FALSE(ChannelPresent(doc, 3));
    EXPECT_FALSE(ChannelPresent(doc, 4));
    EXPECT_FALSE(ChannelPresent(doc, 5));
    // The isEmpty mark affects only ChannelPresent; FindChannel still finds channel 4.
    EXPECT_TRUE(FindChannel(doc, 4).has_value());
}

TEST(RogerBeepEntries, UsableWhenRepeatedAndWithAStep) {
    DocumentRecord record;
    // With no usable pattern the first entry is 0.
    EXPECT_EQ(FirstRogerBeepEntry(record), 0);
    record.rogerBeepPatterns[1].repeatCount = 1;  // entry 2: no step
    record.rogerBeepPatterns[3].steps[13].duration = 5;  // entry 4: not repeated
    record.rogerBeepPatterns[5].repeatCount = 2;  // entry 6: usable
    record.rogerBeepPatterns[5].steps[13].duration = 1;
    record.rogerBeepPatterns[7].repeatCount = 1;  // entry 8: usable
    record.rogerBeepPatterns[7].steps[0].duration = 30;
    std::vector<int> usable;
    // An entry is usable only when both its repeat count and some step duration are non-zero; step
    // 0 and step 13 both count. Entry 0 is never usable.
    for (int e = 0; e <= 9; ++e)
        if (RogerBeepEntryValid(record, e)) usable.push_back(e);
    EXPECT_EQ(usable, (std::vector<int>{6, 8}));
    EXPECT_EQ(FirstRogerBeepEntry(record), 6);
}

}  // namespace
}  // namespace tovel
