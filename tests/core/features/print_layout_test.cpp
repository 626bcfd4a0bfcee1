/*
 * Checks printLayout, which builds a print layout from a DocumentSession, a text lookup by id and
 * a factory flag. The layout holds a settings page first and then one section per group that is in
 * use and has channels. Each helper here finds a cell by its caption or position. The lookup
 * idText makes every looked-up text read "T" plus its id, so an expectation can name the exact
 * text a cell took. The last check passes a lookup that returns empty strings, and then the layout
 * falls back to built-in English texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/fixed_texts.h"
#include "document/channel_table.h"
#include "features/print_layout.h"

namespace tovel {
namespace {

// Texts that name their id, so a test sees which text a cell took.
std::string idText(int id) { return "T" + std::to_string(id); }

// The value beside a caption in the tables of the settings page; "(absent)" when no row has it.
std::string settingValue(const PrintLayout& layout, const std::string& caption) {
    // Searches only section 0, every table in order, and returns the second cell of the first
    // two-cell row whose first cell matches; at(0) throws if the layout has no sections.
    for (const PrintTable& table : layout.sections.at(0).tables)
        for (const auto& row : table.rows)
            if (row.size() == 2 && row[0] == caption) return row[1];
    return "(absent)";
}

// Each case changes one option on a fresh session and reads the cell beside one caption, for
// example a time-out of 605 s prints "600", the nearest list entry, while 610 falls back to entry
// 0.
TEST(PrintLayout, SettingsPageShowsEachFeatureAsTheWindowShowsIt) {
    struct Case {
        const char* what;
        std::function<void(OptFeatures&)> set;
        // Passed straight to printLayout; rows such as echo are printed only when it is true, so
        // the same echo change gives "(absent)" without it.
        bool factory;
        std::string caption;
        std::string shown;
    };
    // In the power case only the 15 W level is allowed, so the chosen level 2 is not shown and the
    // cell takes T15505 instead.
    const std::vector<Case> cases = {
        {"time-out timer 605 s shows the nearest entry", [](OptFeatures& f) { f.timeoutTimerSeconds = 605; }, false,
         "T16005", "600"},
        {"time-out timer past the list shows entry 0", [](OptFeatures& f) { f.timeoutTimerSeconds = 610; }, false,
         "T16005", "T16040"},
        {"scan mode", [](OptFeatures& f) { f.scanMode = 1; }, false, "T16500", "T16059"},
        {"tuning step by its literal caption", [](OptFeatures& f) { f.tuningStepIndex = 2; }, false,
         fixed_text::kTuningStepLabel, fixed_text::kStep100k},
        {"common data as on/off", [](OptFeatures& f) { f.commonDataEnabled = 1; }, false, "T16027", "T16041"},
        {"a check box value above 1 shows unchecked", [](OptFeatures& f) { f.commonDataEnabled = 2; }, false,
         "T16027", "T16040"},
        {"decode tone as a DCS code", [](OptFeatures& f) { f.commonChannel.rxTone = 51; }, false, "T15005", "D017N"},
        {"encode tone off", [](OptFeatures& f) { f.commonChannel.txTone = 0; }, false, "T15006", "T15030"},
        {"busy lockout third entry", [](OptFeatures& f) { f.commonChannel.busyLockout = 2; }, false, "T15011",
         "T15033"},
        {"repeater offset", [](OptFeatures& f) { f.commonChannel.repeaterOffset = 1; }, false, "T15205",
         fixed_text::kRepeaterPlus100k},
        {"a power level not allowed shows the first allowed one",
         [](OptFeatures& f) {
             f.commonChannel.fmPower4wAllowed = 0;
             f.commonChannel.fmPower15wAllowed = 1;
             f.commonChannel.fmPower55wAllowed = 0;
             f.commonChannel.fmPowerLevel = 2;
         },
         true, fixed_text::kFmPowerLabel, "T15505"},
        {"factory settings only in factory mode", [](OptFeatures& f) { f.echo = 1; }, false, fixed_text::kEchoLabel,
         "(absent)"},
        {"echo in factory mode", [](OptFeatures& f) { f.echo = 1; }, true, fixed_text::kEchoLabel, "T26031"},
    };
    for (const Case& c : cases) {
        // A new session per case keeps one case's option change from reaching the next.
        DocumentSession session;
        c.set(session.working.record.optFeatures);
        // Copied before printing and compared afterwards, so any write by printLayout into the
        // record fails the case.
        const DocumentRecord before = session.working.record;
        const PrintLayout layout = printLayout(session, idText, c.factory);
        EXPECT_EQ(settingValue(layout, c.caption), c.shown) << c.what;
        EXPECT_EQ(session.working.record, before) << c.what << ": printing changes nothing";
    }
}

// Groups 0 and 3 in use, group 2 not; channels in groups 0, 2 and the MEM group.
class PrintedGroups : public ::testing::Test {
protected:
    // Only groups 0 and 3 are marked in use, and only group 3 gets a name. Channels are created in
    // the order 2, 1, 85, 523, so the printed order can only come from sorting by number.
    PrintedGroups() {
        DocumentRecord& record = session.working.record;
        record.groupValid.fill(0);
        record.groupValid[0] = 1;
        record.groupValid[3] = 1;
        record.groupNames[3].assign("MARINA");
        for (int number : {2, 1, 85, 523}) NewChannel(session.working, number, "26.96500", session.band);
        // Channel 1 gets values that the printed row shows converted: "02718500" prints as
        // "27.18500", "0010000" as "0.10000", shift 1 as "-", rxTone 1 as "67.0" and txTone 158 as
        // "D017I".
        ChannelRecord& first = session.working.slots[*FindChannel(session.working, 1)];
        first.rxFrequency.assign("02718500");
        first.shiftDirection = 1;
        first.offsetFrequency.assign("0010000");
        first.rxTone = 1;
        first.txTone = 158;
        first.modulation = 1;
        first.fmPowerLevel = 2;
        first.scanSkip = 1;
        first.busyLockout = 1;
    }
    DocumentSession session;
};

// Group 3 is in use but empty: it is listed on the settings page, not given a page.
TEST_F(PrintedGroups, OnePartPerGroupInUseWithChannelsAfterTheSettings) {
    // Group 2 holds channel 85 but is not in use, and group 3 is in use but holds no channel, so
    // neither gets a section; the title uses the group label with its first five characters
    // dropped.
    const PrintLayout layout = printLayout(session, idText, false);
    std::vector<std::string> titles;
    for (const PrintSection& section : layout.sections) titles.push_back(section.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"T9231", "T14050 0 -- " + GroupLabel(session.working.record, 0).substr(5),
                                                "T14050 14 -- MEM"}));

    const PrintTable& group0 = layout.sections[1].tables.at(0);
    // Channel 1 comes first even though channel 2 was created before it.
    ASSERT_EQ(group0.rows.size(), 2u) << "channels in number order, whatever their table order";
    EXPECT_EQ(group0.rows[0], (std::vector<std::string>{"1", "27.18500", "-", "0.10000", "67.0", "D017I", "T15501",
                                                         "T15508", "T14018", "T15031"}));
    EXPECT_EQ(group0.rows[1][0], "2");
    // Every row has one cell per heading and one alignment flag per heading.
    EXPECT_EQ(group0.headings.size(), group0.rows[0].size());
    EXPECT_EQ(group0.rightAligned.size(), group0.headings.size());

    // Channel 523 lands in the MEM section, which is numbered 14.
    EXPECT_EQ(layout.sections[2].tables.at(0).rows.at(0).at(0), "523");
}

TEST_F(PrintedGroups, GroupTableNamesEveryGroupWithItsUseAndChannelCount) {
    const PrintLayout layout = printLayout(session, idText, false);
    // The group table is the last table on the settings page, with one row per group 0 to 14. Its
    // columns are number, name, in-use text and channel count, so group 2 still counts channel 85
    // while not in use.
    const PrintTable& groups = layout.sections[0].tables.back();
    ASSERT_EQ(groups.rows.size(), 15u);
    EXPECT_EQ(groups.rows[2], (std::vector<std::string>{"2", GroupLabel(session.working.record, 2).substr(5), "T16040", "1"}));
    EXPECT_EQ(groups.rows[3], (std::vector<std::string>{"3", "MARINA", "T16041", "0"}));
    EXPECT_EQ(groups.rows[14], (std::vector<std::string>{"14", "MEM", "T16041", "1"}));
}

// With every looked-up text empty, the caption and the page title fall back to English.
// documentName keeps only the part of the path after the last separator.
TEST(PrintLayout, PageHeaderAndFallbacksWithoutLanguageFiles) {
    DocumentSession session;
    session.documentPath = "/home/user/radios/club.dat";
    const PrintLayout layout = printLayout(session, [](int) { return std::string(); }, false);
    EXPECT_EQ(layout.documentName, "club.dat");
    EXPECT_EQ(pageNumberText(layout.pageOfText, 2, 5), "Page 2 of 5");
    // pageNumberText replaces %1 and %2 wherever they stand in the pattern, not only in the
    // English order.
    EXPECT_EQ(pageNumberText("第 %1 页，共 %2 页", 1, 12), "第 1 页，共 12 页");
    EXPECT_EQ(layout.sections[0].title, "Radio settings");
}

}  // namespace
}  // namespace tovel
