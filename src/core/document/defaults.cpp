/*
 * Builds the starting contents of a new document. applyDefaults resets the settings blocks of the
 * working record, creates two channels through NewChannel, writes group names and roger-beep
 * patterns, and finally fills the session's radio-information record. Each helper in the anonymous
 * namespace fills one sub-record. applyRadioInfoDefaults reads the band code that applyDefaults
 * has just stored, so it must run last. todayDate supplies the date from the system clock.
 */
#include "document/defaults.h"

#include <chrono>
#include <cstdio>

#include "document/channel_table.h"
#include "document/model.h"

namespace tovel {

namespace {

// Pads to at least two characters: 7 gives "07" and 12 stays "12"; longer numbers are not cut.
std::string twoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// Year as is, then zero-padded month and day, so month 3 and day 9 appear as 03 and 09.
std::string dateText(const CivilDate& d) {
    return std::to_string(d.year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day);
}

// Stores value little-endian as the index-th 16-bit word of the 12-byte block: index 1 with value
// 10 sets byte 2 to 10 and byte 3 to 0.
void putWord(std::array<uint8_t, 12>& block, int index, int16_t value) {
    block[2 * index] = static_cast<uint8_t>(value & 0xFF);
    block[2 * index + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

void applyOptFeatureDefaults(OptFeatures& o) {
    o.echoLock = 0;
    o.echo = 0;
    o.displayMode = 0;
    o.timeoutTimerSeconds = 4;  // shown as "off" and written to the radio as 0
    o.currentGroup = 3;
    o.displayStyle = 1;
    o.backlightColour = 1;
    o.scanMode = 0;
    o.scanResumeIndex = 0;
    o.keyBeep = 1;
    o.tuningStepIndex = 0;
    o.commonDataEnabled = 0;
    o.pttIdPauseIndex = 0;
    // Every named group's two emergency channels and their modes start at 0, which the compare
    // view shows as none and AM.
    for (auto& pair : o.emergencyChannels) pair = {0, 0};
    for (auto& pair : o.emergencyModes) pair = {0, 0};
    o.modeGroupChannel = {0, 0, 0, 0, 9, 0};

    ChannelRecord& c = o.commonChannel;
    c.rxTone = c.txTone = 0;
    c.fmPowerLevel = c.amPowerLevel = 0;
    c.modulation = c.amFmLock = 0;
    c.amPower4wAllowed = c.amPower15wAllowed = 0;
    c.fmPower4wAllowed = c.fmPower15wAllowed = c.fmPower55wAllowed = 0;
    c.rxExpand = c.txCompress = c.nbAnl = c.attenuator = c.hiCut = 0;
    c.busyLockout = 0;
    c.rogerBeepLock = 0;
    c.rogerBeepEntry = 1;
    c.squelchMode = 0;
    c.pttIdBeginCode = c.pttIdEndCode = c.pttIdCallCode = 0;
    c.repeaterEnable = c.repeaterOffset = c.tsqMode = 0;
    c.highFmPowerLock = c.highFmPower = 0;

    // The length 16 is passed so the embedded NUL at the end becomes part of the text;
    // constructing from the literal alone would stop at the first NUL.
    o.powerOnMessage.assign(std::string("        tq2751 \0", 16));

    o.squelchLevel = 0;
    o.voicePrompt = 1;
    o.voiceVolume = 0;
    o.tailEliminationMode = 3;
    o.batterySave = 0;
    o.voxEnable = 0;
    o.voxToneAllowed = 0;
    o.channelLock = 0;
    o.groupSelect = 0;
    o.totPreAlert = 0;
    o.wiredClone = 0;
    o.tailEliminationNoSignal = 0;
    o.frequencyEditable = 0;
    o.totRekeySeconds = 0;
    o.totResetSeconds = 0;
    o.voxLevel = 0;
    o.voxDelayIndex = 0;
}

void applyDtmfDefaults(DtmfSettings& d) {
    d.dtmfRate = d.firstDigitTime = d.firstDigitDelay = d.starHashTime = 0;
    d.dKeySetting = d.dtmfSideTone = d.callAlertMode = d.groupCode = d.autoResetTime = 0;
    d.idCode = "000";
    d.idCodeLength = 3;
    // The four single codes and every entry of the code table become default-constructed DtmfCode
    // values.
    for (DtmfCode* code : {&d.pttIdBotCode, &d.pttIdEotCode, &d.stunCode, &d.killCode}) *code = DtmfCode{};
    for (auto& code : d.dtmfCodes) code = DtmfCode{};
}

// One built-in roger-beep pattern: the first `steps` entries of tones become its steps, all with
// the same duration.
struct PatternDefault {
    int steps;
    std::array<int16_t, 14> tones;
    int16_t duration;
};

void applyRogerBeepDefaults(std::array<RogerBeepPattern, kRogerBeepPatterns>& patterns) {
    static constexpr std::array<PatternDefault, 5> kPatterns{{
        {7, {210, 0, 210, 0, 210, 0, 210}, 10},
        {14, {80, 0, 80, 0, 80, 0, 80, 0, 80, 0, 80, 0, 80, 0}, 4},
        {7, {170, 90, 170, 90, 170, 90, 170}, 3},
        {5, {64, 94, 134, 163, 192}, 6},
        {6, {150, 70, 150, 70, 150, 70}, 20},
    }};
    // Only patterns 1..5 are written, and in each only its first `steps` steps; for example,
    // pattern 4 sets steps 1..5 and leaves the rest as they were.
    for (std::size_t p = 0; p < kPatterns.size(); ++p) {
        for (int s = 0; s < kPatterns[p].steps; ++s)
            patterns[p].steps[s] = {kPatterns[p].tones[s], kPatterns[p].duration};
        patterns[p].repeatCount = 1;
        patterns[p].interval = 0;
    }
}

void applyRadioInfoDefaults(DocumentSession& session, const CivilDate& today) {
    RadioInfoRecord& info = session.radioInfo;
    // Every date field below gets this same text with one NUL appended after the date.
    const std::string date = dateText(today) + std::string(1, '\0');
    // Copied from the record, so applyDefaults must already have stored modelInfo.bandCode.
    info.bandCode = session.working.record.modelInfo.bandCode;
    info.spareText = nulBlank<16>();
    info.serialNumber = nulBlank<16>();
    info.manufactureDate = date;
    info.repairDate = date;
    info.repairReason = nulBlank<96>();
    info.softwareVersion = "V1.02";
    info.modelText = session.modelFamily;
    info.salesAreaCode = "0595";
    // The batch number starts with the two-digit month, e.g. month 4 gives "04-1-E-1".
    info.batchNumber = twoDigits(today.month) + "-1-E-1";
    info.customerCode = "001A";
    info.dealerCode = nulBlank<16>();
    info.stockInDate = date;
    info.saleDate = date;
    info.handledBy = nulBlank<16>();
}

}  // namespace

CivilDate todayDate() {
    using namespace std::chrono;
    // The system-clock time is floored to whole days and split into year, month and day.
    const year_month_day ymd{floor<days>(system_clock::now())};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

void applyDefaults(DocumentSession& session, const CivilDate& today) {
    DocumentRecord& r = session.working.record;

    r.keySettings.fill(0);
    // Words 0 and 1 of the key settings become 10 and words 2..5 become 0; the six words cover all
    // 12 bytes.
    for (int i = 0; i < 6; ++i) putWord(r.keySettings, i, i < 2 ? 10 : 0);
    r.alertSettings.fill(0);
    r.alertSettings[0] = 1;
    r.scanSettings.fill(0);
    r.rogerBeepFunction = 1;
    applyOptFeatureDefaults(r.optFeatures);
    for (auto& message : r.embeddedMessages) message = nulBlank<16>();
    applyDtmfDefaults(r.dtmf);

    // Two channels at mid-band: number 1 in slot 0, number 521 in slot 1.
    r.channelCount = 0;
    // The midpoint of the band limits, formatted with five decimals, becomes the receive text of
    // both channels.
    const std::string middle = formatFixed((session.band.lower + session.band.upper) / 2, 5);
    // channelCount was just set to 0, so these calls append into slots 0 and 1.
    NewChannel(session.working, 1, middle, session.band);
    NewChannel(session.working, kVfoChannel, middle, session.band);

    for (auto& preset : r.broadcastPresets) preset = BroadcastPreset{};
    // Only the first test-frequency pair gets digits; every later pair becomes NUL blanks.
    r.testFrequencies[0] = {FixedText<8>("43510000"), FixedText<8>("43510000")};
    for (std::size_t i = 1; i < r.testFrequencies.size(); ++i)
        r.testFrequencies[i] = {nulBlank<8>(), nulBlank<8>()};

    r.modelInfo.bandCode = static_cast<int16_t>(BandCode(session.bandText));
    r.modelInfo.modelName = session.modelFamily;

    // Exactly one name per named group, in group order 0..12.
    static constexpr std::array<const char*, kNamedGroups> kGroupNames{
        "E", "UK", "PL", "EC", "PL", "U-EU", "U-UK", "E", "A", "B", "C", "D", "E"};
    for (int g = 0; g < kNamedGroups; ++g) r.groupNames[g] = kGroupNames[g];
    r.groupValid.fill(1);
    applyRogerBeepDefaults(r.rogerBeepPatterns);

    // Runs last because it copies the band code stored in modelInfo above.
    applyRadioInfoDefaults(session, today);
}

}  // namespace tovel
