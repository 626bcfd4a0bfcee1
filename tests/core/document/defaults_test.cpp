/*
 * Checks createNewDocument through the fixture's ctx and session. It fills the working record's
 * settings, group names and flags, roger-beep patterns, first channel slot and radio information
 * with fixed defaults. Fixed-width text is compared raw, so its blank or NUL padding is part of
 * each expected default. The last test shows that a second call rewrites only the fields in the
 * default set and keeps earlier edits elsewhere.
 */
#include <gtest/gtest.h>

#include "document/defaults.h"
#include "document_fixture.h"

namespace tovel {
namespace {

using testing::DocumentFixture;

TEST_F(DocumentFixture, DefaultsFillEveryAreaInTheirOrder) {
    createNewDocument(ctx);
    const DocumentRecord& r = session.working.record;
    EXPECT_EQ(r.keySettings, (std::array<uint8_t, 12>{10, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Aggregate initialisation makes the first byte 1 and the other ten 0.
    EXPECT_EQ(r.alertSettings, (std::array<uint8_t, 11>{1}));
    EXPECT_EQ(r.scanSettings, (std::array<uint8_t, 12>{}));
    EXPECT_EQ(r.rogerBeepFunction, 1);

    const OptFeatures& o = r.optFeatures;
    EXPECT_EQ(o.timeoutTimerSeconds, 4);
    EXPECT_EQ(o.displayStyle, 1);
    EXPECT_EQ(o.backlightColour, 1);
    EXPECT_EQ(o.keyBeep, 1);
    EXPECT_EQ(o.modeGroupChannel, (std::array<int16_t, 6>{0, 0, 0, 0, 9, 0}));
    EXPECT_EQ(o.commonChannel.rogerBeepEntry, 1);
    // The length argument keeps the trailing NUL in the expected 16 bytes.
    EXPECT_EQ(o.powerOnMessage.raw(), std::string("        tq2751 \0", 16));
    EXPECT_EQ(o.voicePrompt, 1);
    EXPECT_EQ(o.tailEliminationMode, 3);

    // Each embedded message starts with a NUL followed by fifteen blanks.
    for (const auto& m : r.embeddedMessages) EXPECT_EQ(m.raw(), std::string("\0               ", 16));
    EXPECT_EQ(r.dtmf.idCode.raw(), "000       ");
    EXPECT_EQ(r.dtmf.idCodeLength, 3);
    EXPECT_EQ(r.dtmf.dtmfCodes[15].digits.raw(), std::string(16, ' '));
    EXPECT_EQ(r.broadcastPresets[19].isEmpty, 1);
    EXPECT_EQ(r.testFrequencies[0].second.raw(), "43510000");
    EXPECT_EQ(r.testFrequencies[10].first.raw(), std::string("\0       ", 8));

    const char* names[] = {"E", "UK", "PL", "EC", "PL", "U-EU", "U-UK", "E", "A", "B", "C", "D", "E"};
    for (int g = 0; g < 13; ++g) EXPECT_EQ(r.groupNames[g].trimmed(), names[g]);
    // Group names are padded with blanks to six bytes.
    EXPECT_EQ(r.groupNames[5].raw(), "U-EU  ");
    for (uint8_t v : r.groupValid) EXPECT_EQ(v, 1);

    // Only some steps of each pattern get values; neighbouring steps such as step 5 of pattern 0
    // stay 0.
    EXPECT_EQ(r.rogerBeepPatterns[0].steps[6].tone, 210);
    EXPECT_EQ(r.rogerBeepPatterns[0].steps[5].tone, 0);
    EXPECT_EQ(r.rogerBeepPatterns[1].steps[13].duration, 4);
    EXPECT_EQ(r.rogerBeepPatterns[3].steps[4].tone, 192);
    EXPECT_EQ(r.rogerBeepPatterns[4].steps[5].duration, 20);
    EXPECT_EQ(r.rogerBeepPatterns[4].repeatCount, 1);

    const ChannelRecord& c = session.working.slots[0];
    EXPECT_EQ(c.rogerBeepEntry, 1);
    // The first slot's offset is all NUL rather than blanks.
    EXPECT_EQ(c.offsetFrequency.raw(), std::string(7, '\0'));
    EXPECT_EQ(c.isEmpty, 0);
}

TEST_F(DocumentFixture, RadioInformationDefaultsCarryTodaysDate) {
    createNewDocument(ctx);
    const RadioInfoRecord& info = session.radioInfo;
    EXPECT_EQ(info.bandCode, 1);
    EXPECT_EQ(info.manufactureDate.trimmed(), "2026-12-12");
    // The raw field holds the date text followed by a NUL, which trimmed() drops.
    EXPECT_EQ(info.manufactureDate.raw().substr(0, 11), std::string("2026-12-12\0", 11));
    EXPECT_EQ(info.batchNumber.raw(), "12-1-E-1");
    EXPECT_EQ(info.salesAreaCode, "0595");
    EXPECT_EQ(info.customerCode.raw(), "001A");
    EXPECT_EQ(info.softwareVersion, "V1.02");
    EXPECT_EQ(info.modelText, "KORVE");
    // The serial number is left blank.
    EXPECT_EQ(info.serialNumber.trimmed(), "");
}

TEST_F(DocumentFixture, DefaultsLeaveUntouchedAreasAsTheyWere) {
    createNewDocument(ctx);
    session.working.record.rogerBeepPatterns[5].repeatCount = 3;
    session.working.record.rogerBeepPatterns[7].steps[0] = {99, 5};
    session.working.record.rogerBeepPatterns[0].repeatCount = 7;
    // The second call resets pattern 0's repeat count to 1. Pattern 5's repeat count and pattern
    // 7's first step are outside the default set, so they keep the edits made above.
    createNewDocument(ctx);
    const auto& p = session.working.record.rogerBeepPatterns;
    EXPECT_EQ(p[5].repeatCount, 3);
    EXPECT_EQ(p[7].steps[0].tone, 99);
    EXPECT_EQ(p[0].repeatCount, 1);
}

}  // namespace
}  // namespace tovel
