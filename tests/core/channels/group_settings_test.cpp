/*
 * Checks the group-settings helpers against a DocumentRecord built with known group names.
 * MakeUniqueGroupName changes a typed name until no other group holds it. storeGroupName writes
 * that result padded to six characters and leaves groups 13 and 14 alone. groupNameChar and
 * groupNameEditable limit what may be typed and where. setGroupValid keeps at least one group in
 * use and moves the E-mode group off a group that is turned off. Every test builds its own record,
 * so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "channels/group_settings.h"

namespace tovel {
namespace {

// Names of groups 0..12 as a new document has them.
DocumentRecord recordNamed(const std::array<const char*, kNamedGroups>& names) {
    DocumentRecord record;
    // Sets every group flag to 1 so each test starts with all groups in use; tests that need other
    // flags overwrite them afterwards.
    for (int g = 0; g < kNamedGroups; ++g) record.groupNames[g] = names[g];
    record.groupValid.fill(1);
    return record;
}

// Duplicates are deliberate: "PL" sits at groups 2 and 4, and "E" at groups 0, 7 and 12, and the
// cases below depend on them.
const std::array<const char*, kNamedGroups> kDefaultNames = {"E",  "UK", "PL", "EC", "PL", "U-EU", "U-UK",
                                                             "E",  "A",  "B",  "C",  "D",  "E"};

TEST(MakeUniqueGroupName, ChangesTheNameUntilNoOtherGroupCarriesIt) {
    struct Case {
        std::vector<std::pair<int, const char*>> names;  // changes to the default names
        const char* typed;
        int group;
        const char* expected;
    };
    // Trace for typed "AZ" on group 5 with group 9 "AZ" and group 10 "AA": "AZ" is taken, so Z
    // wraps to A, giving "AA". That is taken too, so the last character moves up again, giving
    // "AB", which is free. For typed "" the name first becomes "A", which group 8 holds, so
    // one-character handling appends "A" and gives "AA".
    const std::vector<Case> cases = {
        {{}, "PL", 4, "PM"},          // group 2 is "PL"
        {{}, "PL", 2, "PM"},          // and group 4 is "PL" too
        {{}, "PL  ", 3, "PM"},        // read with trailing blanks cut
        {{}, "pl", 3, "pl"},          // compared with case
        {{}, "UK", 1, "UK"},          // its own name does not count
        {{}, "E", 5, "EA"},           // one character: "A" appended
        {{{9, "EA"}}, "E", 5, "EB"},  // then the last character moves up
        {{{9, "AZ"}, {10, "AA"}}, "AZ", 5, "AB"},  // after "Z" comes "A", and the search starts again
        {{{9, ""}}, "", 5, "AA"},     // empty becomes "A", which group 8 holds
        {{{3, "U-"}}, "U-", 5, "U."},  // any character moves one code up
        {{}, "MOBILE", 5, "MOBILE"},
    };
    for (const Case& c : cases) {
        DocumentRecord record = recordNamed(kDefaultNames);
        // Overrides are applied to a fresh record for each case, so one case's changed names never
        // leak into the next.
        for (const auto& [group, name] : c.names) record.groupNames[group] = name;
        EXPECT_EQ(MakeUniqueGroupName(record, c.typed, c.group), c.expected)
            << "typed \"" << c.typed << "\" for group " << c.group;
    }
}

TEST(MakeUniqueGroupName, EndsWhenEveryCandidateIsTaken) {
    // Groups 0 to 11 hold XA through XL. Typing "XA" for group 12 steps the last character past
    // each of the twelve taken names and stops at "XM".
    DocumentRecord record = recordNamed({"XA", "XB", "XC", "XD", "XE", "XF", "XG", "XH", "XI", "XJ", "XK", "XL", "Q"});
    EXPECT_EQ(MakeUniqueGroupName(record, "XA", 12), "XM");
}

TEST(storeGroupName, StoresTheUniqueNamePaddedToSixCharacters) {
    DocumentRecord record = recordNamed(kDefaultNames);
    // "PL" is held by group 2, so the stored name becomes "PM". The stored bytes are padded with
    // blanks to six.
    EXPECT_EQ(storeGroupName(record, 4, "PL"), "PM");
    EXPECT_EQ(record.groupNames[4].raw(), "PM    ");
    // An empty name is stored as six blanks and returned empty; it does not go through the
    // uniqueness change that MakeUniqueGroupName applies to "".
    EXPECT_EQ(storeGroupName(record, 6, ""), "");
    EXPECT_EQ(record.groupNames[6].raw(), "      ");

    // Groups 13 and 14 have no stored name, so the record must compare equal to the copy after
    // both calls.
    const DocumentRecord before = record;
    storeGroupName(record, 13, "VFO");
    storeGroupName(record, 14, "MEM");
    EXPECT_EQ(record, before);
}

TEST(groupNameChar, TakesLettersUpperCasedAndNothingElse) {
    EXPECT_EQ(groupNameChar(U'a'), 'A');
    EXPECT_EQ(groupNameChar(U'z'), 'Z');
    EXPECT_EQ(groupNameChar(U'Q'), 'Q');
    // The refused set includes the characters on either side of the A–Z and a–z ranges and two
    // non-ASCII letters, so only ASCII letters pass.
    for (char32_t refused : {U'0', U'9', U'-', U' ', U'.', U'@', U'[', U'`', U'{', U'\u00e9', U'\u4e2d'})
        EXPECT_FALSE(groupNameChar(refused).has_value()) << static_cast<unsigned>(refused);
}

TEST(groupNameEditable, OnlyGroupsThreeToTwelve) {
    std::vector<int> editable;
    // The loop covers groups 13 and 14 and the fixed groups 0 to 2, all of which must be refused.
    for (int g = 0; g < 15; ++g)
        if (groupNameEditable(g)) editable.push_back(g);
    EXPECT_EQ(editable, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(setGroupValid, TheLastGroupInUseStaysInUse) {
    DocumentRecord record;
    record.groupValid.fill(0);
    record.groupValid[5] = 1;
    // Turning off the only group in use fails, and the flag is left set.
    EXPECT_FALSE(setGroupValid(record, 5, false));
    EXPECT_EQ(record.groupValid[5], 1);

    // Turning on group 13 gives a second group in use, so group 5 can then be turned off. Group 14
    // has no flag at all, so setting it fails.
    EXPECT_TRUE(setGroupValid(record, 13, true));
    EXPECT_TRUE(setGroupValid(record, 5, false));
    EXPECT_EQ(record.groupValid[5], 0);
    EXPECT_FALSE(setGroupValid(record, 13, false));  // now 13 is the last one
    EXPECT_FALSE(setGroupValid(record, 14, true));   // group 14 has no flag
}

TEST(setGroupValid, EModeMovesToTheFirstGroupInUseWhenItsGroupGoes) {
    DocumentRecord record;
    record.groupValid.fill(0);
    record.groupValid[2] = record.groupValid[4] = record.groupValid[7] = 1;
    // Element 0 is the E-mode group. Only that element follows a removed group: element 2 also
    // holds 4 and stays 4, while element 0 moves to 2, the lowest group still in use.
    record.optFeatures.modeGroupChannel = {4, 17, 4, 3, 9, 1};

    ASSERT_TRUE(setGroupValid(record, 7, false));
    EXPECT_EQ(record.optFeatures.modeGroupChannel[0], 4);  // another group: E mode stays
    ASSERT_TRUE(setGroupValid(record, 4, false));
    EXPECT_EQ(record.optFeatures.modeGroupChannel, (std::array<int16_t, 6>{2, 17, 4, 3, 9, 1}));
}

TEST(EmergencyChannels, OnlyNamedGroupsCarryThem) {
    DocumentRecord record;
    // The third argument picks which member of the pair is set, and the fourth is the value. The
    // call on group 13 and the member index 2 on group 3 must both be ignored, so groups 0 to 11
    // stay {0, 0}.
    setEmergencyChannel(record, 12, 1, 17);
    setEmergencyMode(record, 12, 0, 1);
    setEmergencyChannel(record, 13, 0, 1);
    setEmergencyChannel(record, 3, 2, 1);
    EXPECT_EQ(record.optFeatures.emergencyChannels[12], (GroupPair{0, 17}));
    EXPECT_EQ(record.optFeatures.emergencyModes[12], (GroupPair{1, 0}));
    for (int g = 0; g < 12; ++g) EXPECT_EQ(record.optFeatures.emergencyChannels[g], (GroupPair{0, 0}));
}

}  // namespace
}  // namespace tovel
