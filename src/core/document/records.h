/*
 * Declares the packed records that make up one saved document: a channel record, the smaller
 * feature records nested inside DocumentRecord, and Document, which pairs that record with its
 * table of channel slots. A nested record or an array of records packs as its own layout() laid
 * end to end, so the size of each inner record fixes the offsets of everything after it. Every
 * struct defaults operator==, so two values compare equal only when each member, nested members
 * included, is equal.
 */
#pragma once
// The Document record and the Channel record, with their packed layout.
//
// Each record declares its packed form once, in layout(): one line per field
// with its byte offset inside the record, its name and the member. Packing,
// unpacking, the JSON dump and the document-modified test all walk that
// declaration; layout.h checks at compile time that the offsets are contiguous
// and that the records pack to 108 and 1753 bytes.
#include <array>
#include <cstdint>

#include "document/channel_plan.h"
#include "document/fixed_text.h"

namespace tovel {

// Patterns of 14 steps of 4 bytes plus two 16-bit values come to 60 bytes each, so the 8 patterns
// take 480 bytes (1180..1660 in DocumentRecord).
inline constexpr int kRogerBeepPatterns = 8;
inline constexpr int kRogerBeepSteps = 14;

// One channel; its packed form is 108 bytes, and nearly every field is a 16-bit value at an even
// offset.
struct ChannelRecord {
    int16_t channelNumber = 0;
    int16_t isEmpty = 0;
    int16_t scanSkip = 0;
    FixedText<8> rxFrequency;
    int16_t rxTone = 0;
    int16_t txTone = 0;
    int16_t fmPowerLevel = 0;
    int16_t fmPowerLock = 0;
    int16_t amPowerLevel = 0;
    int16_t amPowerLock = 0;
    int16_t modulation = 0;
    int16_t amFmLock = 0;
    int16_t amPower4wAllowed = 0;
    int16_t amPower15wAllowed = 0;
    int16_t fmPower4wAllowed = 0;
    int16_t fmPower15wAllowed = 0;
    int16_t fmPower55wAllowed = 0;
    int16_t rxExpand = 0;
    int16_t txCompress = 0;
    int16_t nbAnl = 0;
    int16_t attenuator = 0;
    int16_t hiCut = 0;
    int16_t busyLockout = 0;
    int16_t rogerBeepLock = 0;
    int16_t rogerBeepEntry = 0;
    int16_t squelchMode = 0;
    int16_t pttIdBeginCode = 0;
    int16_t pttIdEndCode = 0;
    int16_t pttIdCallCode = 0;
    uint8_t shiftDirection = 0;  // 0 transmit on receive, 1 below, 2 above
    FixedText<7> offsetFrequency;
    int16_t rxStepClass = 0;
    int16_t txStepClass = 0;
    int16_t txInhibit = 0;
    int16_t reverseTalkaroundMode = 0;
    int16_t scramble = 0;
    int16_t talkaround = 0;
    int16_t signallingLogic = 0;
    int16_t whisper = 0;
    int16_t pttId = 0;
    int16_t channelSpacing = 0;
    int16_t optionalSignalling = 0;
    int16_t compander = 0;
    int16_t reverse = 0;
    int16_t repeaterEnable = 0;
    int16_t repeaterOffset = 0;  // 0 off, 1 +100 kHz, 2 -100 kHz
    int16_t tsqMode = 0;
    int16_t highFmPowerLock = 0;
    int16_t highFmPower = 0;

    // Self is either ChannelRecord or const ChannelRecord, so this one declaration serves both
    // reading the members out and writing them in; V is called with the byte offset, the name and
    // a reference to the member. The offsets are positions in the packed bytes, not the members'
    // positions in memory.
    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        // Adding a field means adding a line at its place here, and every later offset moves by
        // the field's packed size.
        v(0, "channelNumber", s.channelNumber);
        v(2, "isEmpty", s.isEmpty);
        v(4, "scanSkip", s.scanSkip);
        v(6, "rxFrequency", s.rxFrequency);
        v(14, "rxTone", s.rxTone);
        v(16, "txTone", s.txTone);
        v(18, "fmPowerLevel", s.fmPowerLevel);
        v(20, "fmPowerLock", s.fmPowerLock);
        v(22, "amPowerLevel", s.amPowerLevel);
        v(24, "amPowerLock", s.amPowerLock);
        v(26, "modulation", s.modulation);
        v(28, "amFmLock", s.amFmLock);
        v(30, "amPower4wAllowed", s.amPower4wAllowed);
        v(32, "amPower15wAllowed", s.amPower15wAllowed);
        v(34, "fmPower4wAllowed", s.fmPower4wAllowed);
        v(36, "fmPower15wAllowed", s.fmPower15wAllowed);
        v(38, "fmPower55wAllowed", s.fmPower55wAllowed);
        v(40, "rxExpand", s.rxExpand);
        v(42, "txCompress", s.txCompress);
        v(44, "nbAnl", s.nbAnl);
        v(46, "attenuator", s.attenuator);
        v(48, "hiCut", s.hiCut);
        v(50, "busyLockout", s.busyLockout);
        v(52, "rogerBeepLock", s.rogerBeepLock);
        v(54, "rogerBeepEntry", s.rogerBeepEntry);
        v(56, "squelchMode", s.squelchMode);
        v(58, "pttIdBeginCode", s.pttIdBeginCode);
        v(60, "pttIdEndCode", s.pttIdEndCode);
        v(62, "pttIdCallCode", s.pttIdCallCode);
        // This is the only one-byte field; with the 7 bytes of offsetFrequency at 65 the pair
        // fills 64..71, so rxStepClass is back at an even offset, 72.
        v(64, "shiftDirection", s.shiftDirection);
        v(65, "offsetFrequency", s.offsetFrequency);
        v(72, "rxStepClass", s.rxStepClass);
        v(74, "txStepClass", s.txStepClass);
        v(76, "txInhibit", s.txInhibit);
        v(78, "reverseTalkaroundMode", s.reverseTalkaroundMode);
        v(80, "scramble", s.scramble);
        v(82, "talkaround", s.talkaround);
        v(84, "signallingLogic", s.signallingLogic);
        v(86, "whisper", s.whisper);
        v(88, "pttId", s.pttId);
        v(90, "channelSpacing", s.channelSpacing);
        v(92, "optionalSignalling", s.optionalSignalling);
        v(94, "compander", s.compander);
        v(96, "reverse", s.reverse);
        v(98, "repeaterEnable", s.repeaterEnable);
        v(100, "repeaterOffset", s.repeaterOffset);
        v(102, "tsqMode", s.tsqMode);
        v(104, "highFmPowerLock", s.highFmPowerLock);
        // The last field is 2 bytes at 106, giving the 108-byte record.
        v(106, "highFmPower", s.highFmPower);
    }
    bool operator==(const ChannelRecord&) const = default;
};

// 2 + 8 = 10 packed bytes; the 20 presets fill 6..206 of DocumentRecord.
struct BroadcastPreset {
    // Unlike ChannelRecord::isEmpty this defaults to 1, so the value-initialised preset array in
    // DocumentRecord starts with every preset empty.
    int16_t isEmpty = 1;
    FixedText<8> frequency;
    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "isEmpty", s.isEmpty);
        v(2, "frequency", s.frequency);
    }
    bool operator==(const BroadcastPreset&) const = default;
};

// 16 packed bytes; the 11 entries fill 206..382 of DocumentRecord.
struct TestFrequency {
    FixedText<8> first;
    FixedText<8> second;
    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "first", s.first);
        v(8, "second", s.second);
    }
    bool operator==(const TestFrequency&) const = default;
};

// 7 + 2 = 9 packed bytes, 382..391 of DocumentRecord.
struct ModelInfo {
    FixedText<7> modelName;
    int16_t bandCode = 0;
    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "modelName", s.modelName);
        // The 16-bit band code follows a 7-byte text, so it sits at the odd offset 389 (382 + 7)
        // of the whole record.
        v(7, "bandCode", s.bandCode);
    }
    bool operator==(const ModelInfo&) const = default;
};

using GroupPair = std::array<int16_t, 2>;

// 300 packed bytes, 391..691 of DocumentRecord.
struct OptFeatures {
    int16_t echoLock = 0;
    int16_t echo = 0;
    int16_t displayMode = 0;
    int16_t timeoutTimerSeconds = 0;  // a multiple of 15 on the radio; 0 = off
    int16_t currentGroup = 0;         // group the channel grid shows, 0..14
    int16_t displayStyle = 0;
    int16_t backlightColour = 0;
    int16_t scanMode = 0;
    int16_t scanResumeIndex = 0;
    int16_t keyBeep = 0;
    int16_t tuningStepIndex = 0;
    int16_t commonDataEnabled = 0;
    int16_t pttIdPauseIndex = 0;
    // Each GroupPair is two 16-bit values (4 bytes); the 52 bytes from 26 to 78 hold kNamedGroups
    // pairs, so changing kNamedGroups moves every later offset in this record and in
    // DocumentRecord.
    std::array<GroupPair, kNamedGroups> emergencyChannels{};  // 1-based position in the group, 0 none
    std::array<GroupPair, kNamedGroups> emergencyModes{};     // 0 AM, 1 FM
    // Six 16-bit values, 12 bytes at 130..142: one group/channel pair for each of the three modes.
    std::array<int16_t, 6> modeGroupChannel{};  // group/channel for E, normal and extended mode
    // A full channel record nested here; its 108 bytes, packed by ChannelRecord::layout, fill
    // 142..250.
    ChannelRecord commonChannel;
    FixedText<16> powerOnMessage;
    int16_t squelchLevel = 0;
    int16_t voicePrompt = 0;
    int16_t voiceVolume = 0;
    int16_t tailEliminationMode = 0;
    int16_t batterySave = 0;
    int16_t voxEnable = 0;
    int16_t voxToneAllowed = 0;
    int16_t channelLock = 0;
    int16_t groupSelect = 0;
    int16_t totPreAlert = 0;
    int16_t wiredClone = 0;
    int16_t tailEliminationNoSignal = 0;
    int16_t frequencyEditable = 0;
    int16_t totRekeySeconds = 0;
    int16_t totResetSeconds = 0;
    int16_t voxLevel = 0;
    int16_t voxDelayIndex = 0;

    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "echoLock", s.echoLock);
        v(2, "echo", s.echo);
        v(4, "displayMode", s.displayMode);
        v(6, "timeoutTimerSeconds", s.timeoutTimerSeconds);
        v(8, "currentGroup", s.currentGroup);
        v(10, "displayStyle", s.displayStyle);
        v(12, "backlightColour", s.backlightColour);
        v(14, "scanMode", s.scanMode);
        v(16, "scanResumeIndex", s.scanResumeIndex);
        v(18, "keyBeep", s.keyBeep);
        v(20, "tuningStepIndex", s.tuningStepIndex);
        v(22, "commonDataEnabled", s.commonDataEnabled);
        v(24, "pttIdPauseIndex", s.pttIdPauseIndex);
        v(26, "emergencyChannels", s.emergencyChannels);
        v(78, "emergencyModes", s.emergencyModes);
        v(130, "modeGroupChannel", s.modeGroupChannel);
        v(142, "commonChannel", s.commonChannel);
        v(250, "powerOnMessage", s.powerOnMessage);
        v(266, "squelchLevel", s.squelchLevel);
        v(268, "voicePrompt", s.voicePrompt);
        v(270, "voiceVolume", s.voiceVolume);
        v(272, "tailEliminationMode", s.tailEliminationMode);
        v(274, "batterySave", s.batterySave);
        v(276, "voxEnable", s.voxEnable);
        v(278, "voxToneAllowed", s.voxToneAllowed);
        v(280, "channelLock", s.channelLock);
        v(282, "groupSelect", s.groupSelect);
        v(284, "totPreAlert", s.totPreAlert);
        v(286, "wiredClone", s.wiredClone);
        v(288, "tailEliminationNoSignal", s.tailEliminationNoSignal);
        v(290, "frequencyEditable", s.frequencyEditable);
        v(292, "totRekeySeconds", s.totRekeySeconds);
        v(294, "totResetSeconds", s.totResetSeconds);
        v(296, "voxLevel", s.voxLevel);
        v(298, "voxDelayIndex", s.voxDelayIndex);
    }
    bool operator==(const OptFeatures&) const = default;
};

// 2 + 16 = 18 packed bytes.
struct DtmfCode {
    int16_t length = 0;  // 0 = undefined
    FixedText<16> digits;
    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "length", s.length);
        v(2, "digits", s.digits);
    }
    bool operator==(const DtmfCode&) const = default;
};

// 390 packed bytes, 691..1081 of DocumentRecord.
struct DtmfSettings {
    int16_t dtmfRate = 0;
    int16_t firstDigitTime = 0;
    int16_t firstDigitDelay = 0;
    int16_t starHashTime = 0;
    int16_t dKeySetting = 0;
    int16_t dtmfSideTone = 0;
    int16_t callAlertMode = 0;
    int16_t groupCode = 0;
    int16_t autoResetTime = 0;
    // 10 bytes at 18..28, the only text here whose length is not 16.
    FixedText<10> idCode;
    int16_t idCodeLength = 0;
    DtmfCode pttIdBotCode;
    DtmfCode pttIdEotCode;
    DtmfCode stunCode;
    DtmfCode killCode;
    // 16 codes of 18 bytes take 288 bytes, 102..390.
    std::array<DtmfCode, 16> dtmfCodes{};  // code numbers 1..16 at positions 0..15

    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "dtmfRate", s.dtmfRate);
        v(2, "firstDigitTime", s.firstDigitTime);
        v(4, "firstDigitDelay", s.firstDigitDelay);
        v(6, "starHashTime", s.starHashTime);
        v(8, "dKeySetting", s.dKeySetting);
        v(10, "dtmfSideTone", s.dtmfSideTone);
        v(12, "callAlertMode", s.callAlertMode);
        v(14, "groupCode", s.groupCode);
        v(16, "autoResetTime", s.autoResetTime);
        v(18, "idCode", s.idCode);
        v(28, "idCodeLength", s.idCodeLength);
        v(30, "pttIdBotCode", s.pttIdBotCode);
        // The four single codes follow each other 18 bytes apart: 30, 48, 66, 84.
        v(48, "pttIdEotCode", s.pttIdEotCode);
        v(66, "stunCode", s.stunCode);
        v(84, "killCode", s.killCode);
        v(102, "dtmfCodes", s.dtmfCodes);
    }
    bool operator==(const DtmfSettings&) const = default;
};

// 4 packed bytes.
struct RogerBeepStep {
    int16_t tone = 0;
    int16_t duration = 0;  // the step exists when above 0
    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "tone", s.tone);
        v(2, "duration", s.duration);
    }
    bool operator==(const RogerBeepStep&) const = default;
};

// 56 bytes of steps, then the two counters at 56 and 58: 60 bytes.
struct RogerBeepPattern {
    std::array<RogerBeepStep, kRogerBeepSteps> steps{};
    int16_t repeatCount = 0;  // passes of the sequence, 0 = off
    int16_t interval = 0;     // pause after each pass, 10 ms units
    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "steps", s.steps);
        v(56, "repeatCount", s.repeatCount);
        v(58, "interval", s.interval);
    }
    bool operator==(const RogerBeepPattern&) const = default;
};

// The sum of its parts: the last field is one byte at 1752, so the record packs to 1753 bytes.
struct DocumentRecord {
    FixedText<4> dataVersion;
    int16_t channelCount = 0;
    std::array<BroadcastPreset, 20> broadcastPresets{};
    std::array<TestFrequency, 11> testFrequencies{};
    ModelInfo modelInfo;
    OptFeatures optFeatures;
    DtmfSettings dtmf;
    std::array<FixedText<16>, 4> embeddedMessages{};
    std::array<uint8_t, 12> keySettings{};
    // At 11 bytes this array pushes scanSettings to the even offset 1168.
    std::array<uint8_t, 11> alertSettings{};
    std::array<uint8_t, 12> scanSettings{};
    std::array<RogerBeepPattern, kRogerBeepPatterns> rogerBeepPatterns{};  // entries 1..8 at 0..7
    // kNamedGroups names of kGroupNameLength bytes fill the 78 bytes 1660..1738.
    std::array<FixedText<kGroupNameLength>, kNamedGroups> groupNames{};
    // kValidFlagGroups one-byte flags fill 1738..1752.
    std::array<uint8_t, kValidFlagGroups> groupValid{};
    uint8_t rogerBeepFunction = 0;

    template <class Self, class V>
    static constexpr void layout(Self& s, V& v) {
        v(0, "dataVersion", s.dataVersion);
        v(4, "channelCount", s.channelCount);
        v(6, "broadcastPresets", s.broadcastPresets);
        v(206, "testFrequencies", s.testFrequencies);
        v(382, "modelInfo", s.modelInfo);
        v(391, "optFeatures", s.optFeatures);
        v(691, "dtmf", s.dtmf);
        v(1081, "embeddedMessages", s.embeddedMessages);
        v(1145, "keySettings", s.keySettings);
        v(1157, "alertSettings", s.alertSettings);
        v(1168, "scanSettings", s.scanSettings);
        v(1180, "rogerBeepPatterns", s.rogerBeepPatterns);
        v(1660, "groupNames", s.groupNames);
        v(1738, "groupValid", s.groupValid);
        v(1752, "rogerBeepFunction", s.rogerBeepFunction);
    }
    bool operator==(const DocumentRecord&) const = default;
};

// One complete instance: the record plus its table of 529 channel slots.
// Slots 0..channelCount-1 are in use, in no required order; later slots hold
// stale data that nothing reads but that a radio read partly writes over.
struct Document {
    DocumentRecord record;
    std::array<ChannelRecord, kMaxChannels> slots{};

    // Returns the stored channelCount as it stands; nothing here derives it from the slots or
    // bounds it by their number.
    int count() const { return record.channelCount; }

    // Compares every slot, stale ones past count() included, so two documents with the same
    // channels in use differ when their unused slots differ.
    bool operator==(const Document&) const = default;
};

}  // namespace tovel
