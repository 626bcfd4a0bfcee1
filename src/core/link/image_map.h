#pragma once
// The radio's memory map, declared once, address by address.
//
// The radio keeps 11264 bytes (0x0000..0x2BFF) of programmable data, moved in
// 16-byte blocks, plus a 256-byte information block at radio addresses
// 0x3000..0x30FF. Multi-byte values are little-endian. Bits are given as
// shift and width, never as C++ bitfields.
#include <array>
#include <cstdint>

#include "document/channel_plan.h"

namespace tovel::image_map {

inline constexpr int kImageSize = 0x2C00;
inline constexpr int kTransferBlockSize = 16;
inline constexpr int kTransferBlockCount = kImageSize / kTransferBlockSize;  // 704
inline constexpr int kInfoBlockAddress = 0x3000;  // radio address of the information block
inline constexpr int kInfoBlockSize = 0x100;

struct Area {
    int address;
    int length;
    const char* meaning;
    constexpr int end() const { return address + length; }  // one past the last byte
};

// ---- Areas, in address order (they cover the whole image without gaps) ----------------
inline constexpr Area kChannelSlots{0x0000, 9216, "channel slots: 18 pages of 512 bytes"};
inline constexpr Area kUnused2400{0x2400, 1040, "unused"};
inline constexpr Area kPresenceBitmap{0x2810, 66, "presence bits of channels 1..520"};
inline constexpr Area kUnused2852{0x2852, 14, "unused"};
inline constexpr Area kScanBitmap{0x2860, 67, "scan bits of channels 1..520 and 522..529"};
inline constexpr Area kUnused28A3{0x28A3, 13, "unused"};
inline constexpr Area kOptionBytes{0x28B0, 10, "radio-wide options, one byte each"};
inline constexpr Area kUnused28BA{0x28BA, 26, "unused"};
inline constexpr Area kCommonChannel{0x28D4, 9, "common channel, as slot bytes 4..12"};
inline constexpr Area kUnused28DD{0x28DD, 35, "unused"};
inline constexpr Area kModeGroupChannel{0x2900, 6, "group/channel of E, normal and extended mode"};
inline constexpr Area kFill2906{0x2906, 2, "0xFF"};
inline constexpr Area kEmergencyChannel0{0x2908, 13, "emergency channel 0 of groups 0..12"};
inline constexpr Area kEmergencyChannel1{0x2915, 13, "emergency channel 1 of groups 0..12"};
inline constexpr Area kFill2922{0x2922, 6, "0xFF"};
inline constexpr Area kEmergencyMode0{0x2928, 13, "AM/FM of emergency channel 0 of groups 0..12"};
inline constexpr Area kEmergencyMode1{0x2935, 13, "AM/FM of emergency channel 1 of groups 0..12"};
inline constexpr Area kFill2942{0x2942, 94, "0xFF"};
inline constexpr Area kEmbeddedMessages{0x29A0, 64, "embedded messages 1..4, 16 bytes each"};
inline constexpr Area kModelName{0x29E0, 7, "model name, 0x00-padded"};
inline constexpr Area kBandCode{0x29E7, 1, "band code"};
inline constexpr Area kDataVersion{0x29E8, 4, "data version text \"V102\""};
inline constexpr Area kFill29EC{0x29EC, 36, "0xFF"};
inline constexpr Area kRogerBeepPatterns{0x2A10, 256, "roger-beep patterns 1..8, 32 bytes each"};
inline constexpr Area kGroupNames{0x2B10, 104, "names of groups 0..12, 8 bytes each"};
inline constexpr Area kFill2B78{0x2B78, 8, "0xFF"};
inline constexpr Area kGroupValidBitmap{0x2B80, 2, "valid bits of groups 0..13"};
inline constexpr Area kFill2B82{0x2B82, 126, "0xFF"};

inline constexpr std::array kAreas = {
    kChannelSlots,      kUnused2400,        kPresenceBitmap,   kUnused2852,      kScanBitmap,
    kUnused28A3,        kOptionBytes,       kUnused28BA,       kCommonChannel,   kUnused28DD,
    kModeGroupChannel,  kFill2906,          kEmergencyChannel0, kEmergencyChannel1, kFill2922,
    kEmergencyMode0,    kEmergencyMode1,    kFill2942,         kEmbeddedMessages, kModelName,
    kBandCode,          kDataVersion,       kFill29EC,         kRogerBeepPatterns, kGroupNames,
    kFill2B78,          kGroupValidBitmap,  kFill2B82};

constexpr bool areasTileTheImage() {
    int next = 0;
    for (const Area& a : kAreas) {
        if (a.address != next || a.length <= 0) return false;
        next = a.end();
    }
    return next == kImageSize;
}
static_assert(areasTileTheImage(), "the image areas must follow each other without gap or overlap");

// Areas the encoder resets before it writes a document, besides the two bitmaps
// (set to 0x00); the unused bytes between them keep the last read.
inline constexpr Area kEncoderFillSlots{0x0000, 0x2400, "channel slots, set to 0xFF"};
inline constexpr Area kEncoderFillSettings{0x2900, 0x2C00 - 0x2900, "settings from 0x2900, set to 0xFF"};
// Before a memory read or write (not before an information read).
inline constexpr Area kTransferPrefill{0x0000, 0x2440, "set to 0xFF before a transfer"};
// The radio's identification reply is copied over these bytes during a transfer, so a
// write sends the radio its own model name and version bytes; the band code stays.
inline constexpr Area kIdentModelName{0x29E0, 7, "model name from the identification"};
inline constexpr Area kIdentVersion{0x29E8, 6, "version bytes from the identification"};

// ---- Channel slots ---------------------------------------------------------------------
// Channel n (1..529) lives in page (n-1) div 30, slot (n-1) mod 30 + 1. Slots 0 and 31 of
// every page are never used; page 17 uses slots 1..19.
inline constexpr int kPageSize = 512;
inline constexpr int kSlotSize = 16;
inline constexpr int kSlotsPerPage = 30;

constexpr int slotAddress(int channel) {
    const int page = (channel - 1) / kSlotsPerPage;
    const int slot = (channel - 1) % kSlotsPerPage + 1;
    return kPageSize * page + kSlotSize * slot;
}
static_assert(slotAddress(1) == 0x0010 && slotAddress(30) == 0x01E0 && slotAddress(31) == 0x0210);
static_assert(slotAddress(kMaxChannels) == 0x2330);
static_assert(slotAddress(kMaxChannels) + kSlotSize <= kChannelSlots.end());

// Byte offsets inside a 16-byte slot.
namespace slot {
inline constexpr int kRxSteps = 0;        // 2 bytes: receive frequency as a count of 5 kHz steps
inline constexpr int kUnset2 = 2;         // 2 bytes, left 0xFF
inline constexpr int kModeByte = 4;       // modulation, AM/FM lock
inline constexpr int kPowerByte = 5;      // allowed power levels and the chosen levels
inline constexpr int kRxToneType = 6;     // 0 off, 1 CTCSS, 2 DCS normal, 3 DCS inverted
inline constexpr int kRxToneNumber = 7;   // position within its type, from 0
inline constexpr int kTxToneType = 8;
inline constexpr int kTxToneNumber = 9;
inline constexpr int kSignalByte = 10;    // roger-beep lock, NB/ANL, TSQ, busy lockout
inline constexpr int kRogerBeepByte = 11; // roger-beep entry; on read, high nibble = squelch mode
inline constexpr int kRepeaterByte = 12;  // repeater enable and offset
inline constexpr int kFineStepByte = 13;  // bit 0: the frequency ends in 1.25 kHz
inline constexpr int kUnset14 = 14;       // 2 bytes, left 0xFF
}  // namespace slot

struct Bits {
    int shift;
    int width;
    constexpr uint8_t mask() const { return static_cast<uint8_t>(((1u << width) - 1u) << shift); }
};

// Slot byte 4.
inline constexpr Bits kModulation{0, 1};  // 0 AM, 1 FM
inline constexpr Bits kAmFmLock{1, 1};
// Slot byte 5.
inline constexpr Bits kFmPower4wAllowed{0, 1};
inline constexpr Bits kFmPower15wAllowed{1, 1};
inline constexpr Bits kFmPower55wAllowed{2, 1};
inline constexpr Bits kAmPower4wAllowed{3, 1};
inline constexpr Bits kAmPower15wAllowed{4, 1};
inline constexpr Bits kAmPowerLevel{5, 1};
inline constexpr Bits kFmPowerLevel{6, 2};
// Slot byte 10.
inline constexpr Bits kRogerBeepLock{1, 1};
inline constexpr Bits kNbAnl{2, 1};
inline constexpr Bits kTsqMode{5, 1};
inline constexpr Bits kBusyLockout{6, 2};
// Slot byte 11.
inline constexpr Bits kRogerBeepEntry{0, 4};  // as read; the whole byte is written
inline constexpr Bits kSquelchMode{4, 4};     // read only
// Slot byte 12.
inline constexpr Bits kRepeaterEnable{5, 1};
inline constexpr Bits kRepeaterOffset{6, 2};
// Slot byte 13.
inline constexpr Bits kFineStep{0, 1};
// Tone type bytes 6 and 8: only the low four bits count.
inline constexpr Bits kToneType{0, 4};

// The common channel holds slot bytes 4..12 at 0x28D4..0x28DC.
inline constexpr int kCommonChannelFirstSlotByte = slot::kModeByte;
static_assert(kCommonChannel.length == slot::kRepeaterByte - slot::kModeByte + 1);

// ---- Bitmaps ---------------------------------------------------------------------------
// Bit position k lies in byte k div 8, bit k mod 8 (bit 0 least significant).
inline constexpr int kNoBit = -1;

// Channels 1..520 at n-1; channels 521..529 have no presence bit and always exist.
constexpr int presenceBit(int channel) {
    return channel >= kFirstChannel && channel <= kLastGroupedChannel ? channel - 1 : kNoBit;
}
// Channels 1..520 at n-1 and 522..529 at n-2; channel 521 has no scan bit.
constexpr int scanBit(int channel) {
    if (channel >= kFirstChannel && channel <= kLastGroupedChannel) return channel - 1;
    if (channel > kVfoChannel && channel <= kMaxChannels) return channel - 2;
    return kNoBit;
}
static_assert(presenceBit(kLastGroupedChannel) / 8 < kPresenceBitmap.length);
static_assert(kScanBitmap.address + scanBit(GroupBase(kMemoryGroup) + 1) / 8 == 0x28A1 && scanBit(kMaxChannels) / 8 < kScanBitmap.length);
// Group g (0..13) at bit g.
static_assert((kValidFlagGroups - 1) / 8 < kGroupValidBitmap.length);

// ---- Radio-wide option bytes (one byte each) -------------------------------------------
inline constexpr int kDisplayMode = 0x28B0;
inline constexpr int kTimeoutTimer = 0x28B1;  // seconds div 15
inline constexpr int kScanMode = 0x28B2;
inline constexpr int kScanResume = 0x28B3;
inline constexpr int kKeyBeep = 0x28B4;
inline constexpr int kCommonDataEnabled = 0x28B5;
inline constexpr int kTuningStep = 0x28B6;
inline constexpr int kEcho = 0x28B7;
inline constexpr int kEchoLock = 0x28B8;
inline constexpr int kRogerBeepFunction = 0x28B9;  // 0..1
static_assert(kRogerBeepFunction == kOptionBytes.end() - 1);
inline constexpr int kTimeoutTimerUnitSeconds = 15;

// ---- Tables ----------------------------------------------------------------------------
// 0x2900..0x2905: group, channel for E mode, normal mode and extended mode. Groups are
// stored as they are; channels as channel - 1, with "none" as 0xFF.
inline constexpr int kModeEntries = 6;
static_assert(kModeGroupChannel.length == kModeEntries);
// Per group 0..12: emergency channel position - 1 (0xFF = none), and its mode (0 AM, 1 FM).
inline constexpr int kEmergencyGroups = kNamedGroups;
inline constexpr int kGroupChannels = kChannelsPerNamedGroup;  // positions 1..40 in groups 0..12
static_assert(kEmergencyChannel0.length == kEmergencyGroups && kEmergencyMode1.length == kEmergencyGroups);
inline constexpr uint8_t kNone = 0xFF;

// ---- Texts (one byte per character) ----------------------------------------------------
inline constexpr int kMessageCount = 4;
inline constexpr int kMessageLength = 16;     // 0x00-padded
inline constexpr int kModelNameLength = 7;    // 0x00-padded
inline constexpr int kGroupNameStride = 8;
// Group names are kGroupNameLength (6) characters, blank-padded; bytes 6-7 of the entry left 0xFF.
static_assert(kEmbeddedMessages.length == kMessageCount * kMessageLength);
static_assert(kGroupNames.length == kEmergencyGroups * kGroupNameStride);
static_assert(kModelName.length == kModelNameLength);

// ---- Roger-beep patterns (n = 1..8 at 0x2A10 + 32 (n-1)) -------------------------------
inline constexpr int kRogerBeepStride = 32;
inline constexpr int kRogerBeepTones = 0;       // 14 bytes: tone of steps 1..14
inline constexpr int kRogerBeepDurations = 14;  // 14 bytes: duration of steps 1..14
inline constexpr int kRogerBeepRepeat = 28;     // repeat count
inline constexpr int kRogerBeepInterval = 29;   // pause after each pass, 10 ms units
inline constexpr int kRogerBeepStepCount = 14;  // bytes 30-31 left 0xFF
static_assert(kRogerBeepPatterns.length == 8 * kRogerBeepStride);

// ---- Information block (offsets inside the 256-byte block) ------------------------------
// Each field is text, ended by the first 0x00 or 0xFF or by the field's end. The radio's
// programming password lies at 0x3C..0x3F, inside the serial number.
namespace info {
inline constexpr Area kSalesAreaCode{0x00, 4, "sales area code"};
inline constexpr Area kBatchNumber{0x10, 8, "production batch"};
inline constexpr Area kCustomerCode{0x20, 4, "customer code"};
inline constexpr Area kSerialNumber{0x30, 16, "serial number"};
inline constexpr Area kManufactureDate{0x40, 16, "date of manufacture"};
inline constexpr Area kRepairDate{0x50, 16, "date of repair"};
inline constexpr Area kRepairReason{0x60, 96, "repair reason"};
inline constexpr Area kDealerCode{0xC0, 16, "dealer code"};
inline constexpr Area kStockInDate{0xD0, 16, "stocking date"};
inline constexpr Area kSaleDate{0xE0, 16, "date of sale"};
inline constexpr Area kHandledBy{0xF0, 16, "who handled the sale"};
static_assert(kHandledBy.end() == kInfoBlockSize && kRepairReason.end() == kDealerCode.address);
}  // namespace info

// ---- Receive frequency form ------------------------------------------------------------
inline constexpr int kRxStepKHz = 5;

}  // namespace tovel::image_map
