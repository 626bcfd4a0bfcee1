/*
 * Converts between a document session and the radio's memory image. encodeImage clears the
 * presence and scan bitmaps and fills the encoder's slot and settings areas with 0xFF. It then
 * writes each channel into the slot of its number, then the model name, band code and data
 * version, then the settings. decodeImage reads channels in channel-number order into consecutive
 * document slots, then the model and band, which it also sets on the session, then the settings.
 * takeRadioImage decodes and makes the session an untitled new document.
 */
#include "link/image_codec.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "document/model.h"
#include "link/slot_codec.h"

namespace tovel {
namespace {

namespace map = image_map;

// The data version text fills its image field exactly.
static_assert(std::string_view(kDataVersion).size() == map::kDataVersion.length);

// ---- Bitmaps ---------------------------------------------------------------------------
void setBit(MemoryImage& image, const map::Area& bitmap, int position) {
    // kNoBit marks a channel without a bit in that bitmap: setting it does nothing and reading it
    // gives false.
    if (position == map::kNoBit) return;
    // Bits count from the least significant bit of each byte: position 10 is bit 2 of the second
    // byte.
    image[bitmap.address + position / 8] |= static_cast<uint8_t>(1u << (position % 8));
}
bool bitIsSet(const MemoryImage& image, const map::Area& bitmap, int position) {
    if (position == map::kNoBit) return false;
    return (image[bitmap.address + position / 8] >> (position % 8)) & 1u;
}

// ---- Texts -----------------------------------------------------------------------------
// Writes text, cut to length, then pad up to length.
void writeText(MemoryImage& image, int address, int length, std::string_view text, uint8_t pad) {
    putPaddedText(image.area({address, length, "text field"}), text, pad);
}
// The bytes up to the first 0x00 or 0xFF, at most length of them.
std::string readText(const MemoryImage& image, int address, int length) {
    return textUpToEnd(image.area({address, length, "text field"}));
}

// ---- "None"-able positions: value - 1, with 0 (none) as 0xFF ---------------------------
uint8_t positionToByte(int value) { return value <= 0 ? map::kNone : clampByte(value - 1); }
// The inverse of positionToByte: byte 0 gives position 1, kNone gives 0.
int16_t positionFromByte(uint8_t byte) { return byte == map::kNone ? 0 : static_cast<int16_t>(byte + 1); }

// ---- Plain option bytes ----------------------------------------------------------------
struct OptionByte {
    int address;
    int16_t OptFeatures::*field;
};
// Bytes copied as they are in both directions. encodeSettings and decodeSettings walk this same
// table, so an entry added here is both written and read.
constexpr OptionByte kPlainOptions[] = {
    {map::kDisplayMode, &OptFeatures::displayMode},
    {map::kScanMode, &OptFeatures::scanMode},
    {map::kScanResume, &OptFeatures::scanResumeIndex},
    {map::kKeyBeep, &OptFeatures::keyBeep},
    {map::kCommonDataEnabled, &OptFeatures::commonDataEnabled},
    {map::kTuningStep, &OptFeatures::tuningStepIndex},
    {map::kEcho, &OptFeatures::echo},
    {map::kEchoLock, &OptFeatures::echoLock},
};

// The common channel uses only the leading slot-settings bytes of its area, in the same layout as
// a channel slot.
std::span<uint8_t, kSlotSettingsSize> commonChannelBytes(MemoryImage& image) {
    return image.area(map::kCommonChannel).first<kSlotSettingsSize>();
}
std::span<const uint8_t, kSlotSettingsSize> commonChannelBytes(const MemoryImage& image) {
    return image.area(map::kCommonChannel).first<kSlotSettingsSize>();
}
std::span<uint8_t, map::kSlotSize> slotBytes(MemoryImage& image, int channel) {
    return std::span<uint8_t, map::kSlotSize>(image.bytes.data() + map::slotAddress(channel), map::kSlotSize);
}
std::span<const uint8_t, map::kSlotSize> slotBytes(const MemoryImage& image, int channel) {
    return std::span<const uint8_t, map::kSlotSize>(image.bytes.data() + map::slotAddress(channel),
                                                    map::kSlotSize);
}

bool holdsNoFrequency(const ChannelRecord& ch) { return isNoReceiveText(ch.rxFrequency.trimmed()); }

// ---- Encoding --------------------------------------------------------------------------
void encodeChannels(Document& doc, MemoryImage& image) {
    // Only the first channelCount records are encoded, clamped to 0 .. kMaxChannels.
    const int count = std::clamp<int>(doc.record.channelCount, 0, kMaxChannels);
    for (int i = 0; i < count; ++i) {
        ChannelRecord& ch = doc.slots[static_cast<std::size_t>(i)];
        // isEmpty is recomputed on the working document itself, so encoding also updates this flag
        // there.
        ch.isEmpty = holdsNoFrequency(ch) ? 1 : 0;
        const int n = ch.channelNumber;
        // Empty channels and numbers out of range keep the fill from encodeImage. Two records with
        // the same number write the same slot, the later one remaining.
        if (ch.isEmpty || n < kFirstChannel || n > kMaxChannels) continue;
        // A slot that cannot be written sets no bits.
        if (!writeChannelSlot(ch, slotBytes(image, n))) continue;
        // The VFO channel has a slot but no scan or presence bit.
        if (n == kVfoChannel) continue;
        // A set scan bit means the channel is scanned, so scanSkip 0 sets it.
        if (ch.scanSkip == 0) setBit(image, map::kScanBitmap, map::scanBit(n));
        setBit(image, map::kPresenceBitmap, map::presenceBit(n));
    }
}

void encodeSettings(const DocumentRecord& rec, MemoryImage& image) {
    const OptFeatures& opt = rec.optFeatures;
    for (const OptionByte& o : kPlainOptions) image[o.address] = clampByte(opt.*o.field);
    // Stored in whole units, so seconds that are not a multiple of the unit come back rounded down
    // after decoding.
    image[map::kTimeoutTimer] = clampByte(opt.timeoutTimerSeconds / map::kTimeoutTimerUnitSeconds);
    image[map::kRogerBeepFunction] = clampByte(rec.rogerBeepFunction);

    for (int e = 0; e < map::kModeEntries; ++e) {
        const int value = opt.modeGroupChannel[static_cast<std::size_t>(e)];
        // Even entries are plain bytes; odd entries are positions stored as value - 1, with none
        // as kNone.
        image[map::kModeGroupChannel.address + e] = e % 2 == 0 ? clampByte(value) : positionToByte(value);
    }
    for (int g = 0; g < map::kEmergencyGroups; ++g) {
        const auto& channels = opt.emergencyChannels[static_cast<std::size_t>(g)];
        const auto& modes = opt.emergencyModes[static_cast<std::size_t>(g)];
        image[map::kEmergencyChannel0.address + g] = positionToByte(channels[0]);
        image[map::kEmergencyChannel1.address + g] = positionToByte(channels[1]);
        image[map::kEmergencyMode0.address + g] = clampByte(modes[0]);
        image[map::kEmergencyMode1.address + g] = clampByte(modes[1]);
    }
    writeSlotSettings(opt.commonChannel, commonChannelBytes(image));

    for (int m = 0; m < map::kMessageCount; ++m)
        writeText(image, map::kEmbeddedMessages.address + m * map::kMessageLength, map::kMessageLength,
                  rec.embeddedMessages[static_cast<std::size_t>(m)].trimmed(), 0x00);
    for (int g = 0; g < map::kEmergencyGroups; ++g)
        writeText(image, map::kGroupNames.address + g * map::kGroupNameStride, kGroupNameLength,
                  rec.groupNames[static_cast<std::size_t>(g)].trimmed(), ' ');

    // Cleared first because only set flags are written below.
    image.fill(map::kGroupValidBitmap, 0x00);
    for (int g = 0; g < kValidFlagGroups; ++g)
        if (rec.groupValid[static_cast<std::size_t>(g)] != 0) setBit(image, map::kGroupValidBitmap, g);

    for (int p = 0; p < kRogerBeepPatterns; ++p) {
        const RogerBeepPattern& pattern = rec.rogerBeepPatterns[static_cast<std::size_t>(p)];
        const int base = map::kRogerBeepPatterns.address + p * map::kRogerBeepStride;
        for (int s = 0; s < map::kRogerBeepStepCount; ++s) {
            const RogerBeepStep& step = pattern.steps[static_cast<std::size_t>(s)];
            image[base + map::kRogerBeepTones + s] = clampByte(step.tone);
            image[base + map::kRogerBeepDurations + s] = clampByte(step.duration);
        }
        image[base + map::kRogerBeepRepeat] = clampByte(pattern.repeatCount);
        image[base + map::kRogerBeepInterval] = clampByte(pattern.interval);
    }
}

// ---- Decoding --------------------------------------------------------------------------
void decodeChannels(const MemoryImage& image, Document& doc) {
    int count = 0;
    // Channels up to kLastGroupedChannel are read only when their presence bit is set; channels
    // above it are always offered to readChannelSlot.
    for (int n = kFirstChannel; n <= kMaxChannels; ++n) {
        if (n <= kLastGroupedChannel && !bitIsSet(image, map::kPresenceBitmap, map::presenceBit(n)))
            continue;
        ChannelRecord& ch = doc.slots[static_cast<std::size_t>(count)];
        // Reads into a copy, so a slot readChannelSlot rejects leaves the document slot as it was
        // and takes no position in the count.
        ChannelRecord read = ch;
        if (!readChannelSlot(slotBytes(image, n), read)) continue;
        read.channelNumber = static_cast<int16_t>(n);
        read.isEmpty = 0;
        // The inverse of encodeChannels: a clear scan bit reads as skipped.
        read.scanSkip = bitIsSet(image, map::kScanBitmap, map::scanBit(n)) ? 0 : 1;
        ch = read;
        ++count;
    }
    // Records past the new count keep whatever they held before.
    doc.record.channelCount = static_cast<int16_t>(count);
}

void decodeSettings(const MemoryImage& image, DocumentRecord& rec) {
    OptFeatures& opt = rec.optFeatures;
    // These bytes go into their fields unchecked, 0 to 255; only the roger-beep function, the
    // emergency channels and the emergency modes are limited below.
    for (const OptionByte& o : kPlainOptions) opt.*o.field = image[o.address];
    opt.timeoutTimerSeconds = static_cast<int16_t>(image[map::kTimeoutTimer] * map::kTimeoutTimerUnitSeconds);
    // Bytes from 1 up all read as 1.
    rec.rogerBeepFunction = std::min<uint8_t>(image[map::kRogerBeepFunction], 1);

    for (int e = 0; e < map::kModeEntries; ++e) {
        const uint8_t b = image[map::kModeGroupChannel.address + e];
        opt.modeGroupChannel[static_cast<std::size_t>(e)] = e % 2 == 0 ? b : positionFromByte(b);
    }
    // Emergency channels are positions 1..40 inside their group; anything else is none.
    auto emergency = [](uint8_t b) {
        const int16_t position = positionFromByte(b);
        return position > map::kGroupChannels ? int16_t{0} : position;
    };
    for (int g = 0; g < map::kEmergencyGroups; ++g) {
        auto& channels = opt.emergencyChannels[static_cast<std::size_t>(g)];
        auto& modes = opt.emergencyModes[static_cast<std::size_t>(g)];
        channels[0] = emergency(image[map::kEmergencyChannel0.address + g]);
        channels[1] = emergency(image[map::kEmergencyChannel1.address + g]);
        // Any nonzero mode byte reads as 1.
        modes[0] = image[map::kEmergencyMode0.address + g] != 0 ? 1 : 0;
        modes[1] = image[map::kEmergencyMode1.address + g] != 0 ? 1 : 0;
    }
    readSlotSettings(commonChannelBytes(image), opt.commonChannel, SquelchFromRogerByte::Ignore);

    for (int m = 0; m < map::kMessageCount; ++m)
        rec.embeddedMessages[static_cast<std::size_t>(m)] =
            readText(image, map::kEmbeddedMessages.address + m * map::kMessageLength, map::kMessageLength);
    for (int g = 0; g < map::kEmergencyGroups; ++g)
        rec.groupNames[static_cast<std::size_t>(g)] =
            readText(image, map::kGroupNames.address + g * map::kGroupNameStride, kGroupNameLength);
    for (int g = 0; g < kValidFlagGroups; ++g)
        rec.groupValid[static_cast<std::size_t>(g)] = bitIsSet(image, map::kGroupValidBitmap, g) ? 1 : 0;

    for (int p = 0; p < kRogerBeepPatterns; ++p) {
        RogerBeepPattern& pattern = rec.rogerBeepPatterns[static_cast<std::size_t>(p)];
        const int base = map::kRogerBeepPatterns.address + p * map::kRogerBeepStride;
        for (int s = 0; s < map::kRogerBeepStepCount; ++s) {
            RogerBeepStep& step = pattern.steps[static_cast<std::size_t>(s)];
            step.tone = image[base + map::kRogerBeepTones + s];
            step.duration = image[base + map::kRogerBeepDurations + s];
        }
        pattern.repeatCount = image[base + map::kRogerBeepRepeat];
        pattern.interval = image[base + map::kRogerBeepInterval];
    }
}

}  // namespace

void encodeImage(DocumentSession& session, MemoryImage& image) {
    Document& doc = session.working;
    // Both bitmaps start clear because encodeChannels only sets bits.
    image.fill(map::kPresenceBitmap, 0x00);
    image.fill(map::kScanBitmap, 0x00);
    // Filled before anything else is written, so bytes that no later step writes keep 0xFF.
    image.fill(map::kEncoderFillSlots, 0xFF);
    image.fill(map::kEncoderFillSettings, 0xFF);

    encodeChannels(doc, image);

    ModelInfo& model = doc.record.modelInfo;
    // The model name and band code come from the session, not from the document, and are written
    // back into the document's record too.
    model.modelName = session.modelFamily;
    model.bandCode = static_cast<int16_t>(BandCode(session.bandText));
    writeText(image, map::kModelName.address, map::kModelNameLength, model.modelName.trimmed(), 0x00);
    image[map::kBandCode.address] = clampByte(model.bandCode);
    writeText(image, map::kDataVersion.address, map::kDataVersion.length, kDataVersion, 0x00);

    encodeSettings(doc.record, image);
}

void decodeImage(const MemoryImage& image, DocumentSession& session) {
    Document& doc = session.working;
    decodeChannels(image, doc);

    ModelInfo& model = doc.record.modelInfo;
    model.modelName = readText(image, map::kModelName.address, map::kModelNameLength);
    model.bandCode = image[map::kBandCode.address];
    session.modelFamily = model.modelName.trimmed();
    // The session's band text is set from the decoded band code, so the session's band follows the
    // image.
    session.setBand(BandText(model.bandCode));
    session.radioInfo.bandCode = model.bandCode;

    decodeSettings(image, doc.record);
}

void takeRadioImage(const MemoryImage& image, DocumentSession& session) {
    decodeImage(image, session);
    // The decoded radio content becomes an untitled document named "new.dat", and its history
    // starts from it.
    session.documentPath = "new.dat";
    session.untitled = true;
    session.startHistory();
}

}  // namespace tovel
