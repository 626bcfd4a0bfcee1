// The packed offsets against the file format's tables, field by field.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "document/layout.h"

namespace tovel {
namespace {

// name -> absolute offset of each direct field of a record placed at base.
template <class T>
std::map<std::string, std::size_t> offsets(std::size_t base = 0) {
    // Keys are field names, so a duplicated name would keep only its last offset, and comparing
    // against the expected table would then fail.
    std::map<std::string, std::size_t> out;
    // The record is value-initialised only to have something to visit; the visitor ignores the
    // field values.
    T record{};
    // The visitor is handed each field's offset from the start of its own record; adding base
    // gives the absolute position the tables use, so a nested record can be checked where it sits
    // inside the document record.
    auto visit = [&](std::size_t offset, const char* name, auto&) { out[name] = base + offset; };
    // A nested record such as modelInfo shows up as a single entry at its first byte, not field by
    // field.
    T::layout(record, visit);
    return out;
}

using OffsetTable = std::map<std::string, std::size_t>;

// Most channel fields are two-byte integers at even offsets. The exceptions: rxFrequency takes 8
// bytes (6 to 14), shiftDirection one byte at 64 and offsetFrequency seven bytes from 65, which is
// why rxStepClass lands on 72.
TEST(PackedLayout, ChannelRecordOffsetsMatchTheFileFormat) {
    const OffsetTable expected{
        {"channelNumber", 0}, {"isEmpty", 2}, {"scanSkip", 4}, {"rxFrequency", 6}, {"rxTone", 14},
        {"txTone", 16}, {"fmPowerLevel", 18}, {"fmPowerLock", 20}, {"amPowerLevel", 22},
        {"amPowerLock", 24}, {"modulation", 26}, {"amFmLock", 28}, {"amPower4wAllowed", 30},
        {"amPower15wAllowed", 32}, {"fmPower4wAllowed", 34}, {"fmPower15wAllowed", 36},
        {"fmPower55wAllowed", 38}, {"rxExpand", 40}, {"txCompress", 42}, {"nbAnl", 44},
        {"attenuator", 46}, {"hiCut", 48}, {"busyLockout", 50}, {"rogerBeepLock", 52},
        {"rogerBeepEntry", 54}, {"squelchMode", 56}, {"pttIdBeginCode", 58}, {"pttIdEndCode", 60},
        {"pttIdCallCode", 62}, {"shiftDirection", 64}, {"offsetFrequency", 65}, {"rxStepClass", 72},
        {"txStepClass", 74}, {"txInhibit", 76}, {"reverseTalkaroundMode", 78}, {"scramble", 80},
        {"talkaround", 82}, {"signallingLogic", 84}, {"whisper", 86}, {"pttId", 88},
        {"channelSpacing", 90}, {"optionalSignalling", 92}, {"compander", 94}, {"reverse", 96},
        {"repeaterEnable", 98}, {"repeaterOffset", 100}, {"tsqMode", 102}, {"highFmPowerLock", 104},
        {"highFmPower", 106}};
    // Comparing whole maps catches a field added, dropped or renamed, not only one that moved.
    EXPECT_EQ(offsets<ChannelRecord>(), expected);
}

TEST(PackedLayout, DocumentRecordOffsetsMatchTheFileFormat) {
    // The gaps give the block sizes: dataVersion 4 bytes, channelCount 2, broadcastPresets 200
    // (room for 20 of the 10-byte presets), testFrequencies 176 (11 of 16), optFeatures 300 and
    // dtmf 390.
    const OffsetTable expected{
        {"dataVersion", 0}, {"channelCount", 4}, {"broadcastPresets", 6}, {"testFrequencies", 206},
        {"modelInfo", 382}, {"optFeatures", 391}, {"dtmf", 691}, {"embeddedMessages", 1081},
        {"keySettings", 1145}, {"alertSettings", 1157}, {"scanSettings", 1168},
        {"rogerBeepPatterns", 1180}, {"groupNames", 1660}, {"groupValid", 1738},
        {"rogerBeepFunction", 1752}};
    EXPECT_EQ(offsets<DocumentRecord>(), expected);
    // modelName fills 7 bytes from 382 and bandCode follows at 389; with the 9-byte size checked
    // below, ModelInfo ends exactly where optFeatures starts, at 391.
    EXPECT_EQ((offsets<ModelInfo>(382)), (OffsetTable{{"modelName", 382}, {"bandCode", 389}}));
}

TEST(PackedLayout, OptFeaturesOffsetsMatchTheFileFormat) {
    // Sizes follow from the gaps: emergencyChannels and emergencyModes 52 bytes each,
    // modeGroupChannel 12, commonChannel 108 (533 to 641) and powerOnMessage 16 (641 to 657).
    const OffsetTable expected{
        {"echoLock", 391}, {"echo", 393}, {"displayMode", 395}, {"timeoutTimerSeconds", 397},
        {"currentGroup", 399}, {"displayStyle", 401}, {"backlightColour", 403}, {"scanMode", 405},
        {"scanResumeIndex", 407}, {"keyBeep", 409}, {"tuningStepIndex", 411},
        {"commonDataEnabled", 413}, {"pttIdPauseIndex", 415}, {"emergencyChannels", 417},
        {"emergencyModes", 469}, {"modeGroupChannel", 521}, {"commonChannel", 533},
        {"powerOnMessage", 641}, {"squelchLevel", 657}, {"voicePrompt", 659}, {"voiceVolume", 661},
        {"tailEliminationMode", 663}, {"batterySave", 665}, {"voxEnable", 667},
        {"voxToneAllowed", 669}, {"channelLock", 671}, {"groupSelect", 673}, {"totPreAlert", 675},
        {"wiredClone", 677}, {"tailEliminationNoSignal", 679}, {"frequencyEditable", 681},
        {"totRekeySeconds", 683}, {"totResetSeconds", 685}, {"voxLevel", 687},
        {"voxDelayIndex", 689}};
    // The record is placed at 391, where the document record puts optFeatures, so offsets compare
    // as absolute positions.
    EXPECT_EQ(offsets<OptFeatures>(391), expected);
}

TEST(PackedLayout, SubRecordSizesMatchTheFileFormat) {
    EXPECT_EQ(packedSize<BroadcastPreset>(), 10u);
    EXPECT_EQ(packedSize<TestFrequency>(), 16u);
    EXPECT_EQ(packedSize<ModelInfo>(), 9u);
    EXPECT_EQ(packedSize<DtmfCode>(), 18u);
    // idCode spans 10 bytes (709 to 719). pttIdBotCode, pttIdEotCode, stunCode and killCode are
    // each 18 bytes apart, the DtmfCode size. The 288 bytes from 793 to embeddedMessages at 1081
    // leave room for 16 such codes.
    const OffsetTable dtmf{
        {"dtmfRate", 691}, {"firstDigitTime", 693}, {"firstDigitDelay", 695}, {"starHashTime", 697},
        {"dKeySetting", 699}, {"dtmfSideTone", 701}, {"callAlertMode", 703}, {"groupCode", 705},
        {"autoResetTime", 707}, {"idCode", 709}, {"idCodeLength", 719}, {"pttIdBotCode", 721},
        {"pttIdEotCode", 739}, {"stunCode", 757}, {"killCode", 775}, {"dtmfCodes", 793}};
    EXPECT_EQ(offsets<DtmfSettings>(691), dtmf);
}

// 0x0211 is stored low byte first, 0x11 then 0x02. busyLockout -2 becomes the two's-complement
// pair 0xFE 0xFF at offset 50. The one-byte shiftDirection is stored as is, and the text as its
// seven characters.
TEST(PackedLayout, IntegersAreLittleEndianTwosComplement) {
    ChannelRecord c;
    c.channelNumber = 0x0211;
    c.busyLockout = -2;
    c.shiftDirection = 2;
    c.offsetFrequency = "0010000";
    // A zeroed buffer of exactly the packed channel size, so packInto has no room to spill past
    // the record.
    std::array<uint8_t, kChannelRecordSize> bytes{};
    packInto(c, bytes.data());
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[1], 0x02);
    EXPECT_EQ(bytes[50], 0xFE);
    EXPECT_EQ(bytes[51], 0xFF);
    EXPECT_EQ(bytes[64], 2);
    EXPECT_EQ(std::string(bytes.begin() + 65, bytes.begin() + 72), "0010000");
    // Unpacking the bytes must give an equal record, so packing and unpacking agree for these
    // values.
    ChannelRecord back;
    unpackFrom(back, bytes.data());
    EXPECT_EQ(back, c);
}

}  // namespace
}  // namespace tovel
