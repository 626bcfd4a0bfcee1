#pragma once
// The values of a channel that the grid and the editor change, by field id.
// The channel store takes every change as (id, value text); the grid's column
// index is the id of the value it shows, and the editor's check boxes and
// pickers send the id of their field. The id numbers are fixed.
#include <array>
#include <cstdint>

#include "document/records.h"

namespace tovel {

enum class FieldKind {
    RxFrequency,  // the receive frequency text
    Transmit,     // offset and shift direction, typed as a frequency or a signed offset
    Tone,         // a tone index, 0 for none
    Number,       // a list index, level or code, stored as it stands
    CheckBox,     // 0 or 1, stored as it stands
    Nothing,      // a value sent with this id is accepted and dropped
};

struct ChannelField {
    int id;
    int16_t ChannelRecord::*member;  // null for the frequencies and the ids that store nothing
    FieldKind kind;
};

// The ids the code names; the table below holds them all.
namespace field {
inline constexpr int kRxFrequency = 1;
inline constexpr int kTransmit = 2;
inline constexpr int kName = 3;
inline constexpr int kRxTone = 4;
inline constexpr int kTxTone = 5;
inline constexpr int kScanSkip = 7;
inline constexpr int kOptionalSignalling = 8;
inline constexpr int kChannelSpacing = 9;
inline constexpr int kBusyLockout = 11;
inline constexpr int kRogerBeepEntry = 23;
inline constexpr int kModulation = 25;
inline constexpr int kAmPowerLevel = 26;
inline constexpr int kFmPowerLevel = 27;
inline constexpr int kRepeaterOffset = 29;
inline constexpr int kRepeaterEnable = 52;
inline constexpr int kLast = 54;
}  // namespace field

// Every id 1..field::kLast, in order.
inline constexpr std::array<ChannelField, field::kLast> kChannelFields = {{
    {field::kRxFrequency, nullptr, FieldKind::RxFrequency},
    {field::kTransmit, nullptr, FieldKind::Transmit},
    {field::kName, nullptr, FieldKind::Nothing},
    {field::kRxTone, &ChannelRecord::rxTone, FieldKind::Tone},
    {field::kTxTone, &ChannelRecord::txTone, FieldKind::Tone},
    {6, nullptr, FieldKind::Nothing},
    {field::kScanSkip, &ChannelRecord::scanSkip, FieldKind::CheckBox},
    {field::kOptionalSignalling, &ChannelRecord::optionalSignalling, FieldKind::Number},
    {field::kChannelSpacing, &ChannelRecord::channelSpacing, FieldKind::Number},
    {10, &ChannelRecord::pttId, FieldKind::Number},
    {field::kBusyLockout, &ChannelRecord::busyLockout, FieldKind::Number},
    {12, &ChannelRecord::reverseTalkaroundMode, FieldKind::Number},
    {13, &ChannelRecord::pttIdBeginCode, FieldKind::Number},
    {14, &ChannelRecord::scramble, FieldKind::CheckBox},
    {15, &ChannelRecord::txInhibit, FieldKind::CheckBox},
    {16, &ChannelRecord::talkaround, FieldKind::CheckBox},
    {17, &ChannelRecord::reverse, FieldKind::CheckBox},
    {18, &ChannelRecord::whisper, FieldKind::CheckBox},
    {19, &ChannelRecord::compander, FieldKind::CheckBox},
    {20, nullptr, FieldKind::Nothing},
    {21, &ChannelRecord::signallingLogic, FieldKind::Number},
    {22, &ChannelRecord::pttIdEndCode, FieldKind::Number},
    {field::kRogerBeepEntry, &ChannelRecord::rogerBeepEntry, FieldKind::Number},
    {24, &ChannelRecord::squelchMode, FieldKind::Number},
    {field::kModulation, &ChannelRecord::modulation, FieldKind::Number},
    {field::kAmPowerLevel, &ChannelRecord::amPowerLevel, FieldKind::Number},
    {field::kFmPowerLevel, &ChannelRecord::fmPowerLevel, FieldKind::Number},
    {28, &ChannelRecord::pttIdCallCode, FieldKind::Number},
    {field::kRepeaterOffset, &ChannelRecord::repeaterOffset, FieldKind::Number},
    {30, &ChannelRecord::tsqMode, FieldKind::Number},
    {31, &ChannelRecord::highFmPower, FieldKind::Number},
    {32, nullptr, FieldKind::Nothing},
    {33, nullptr, FieldKind::Nothing},
    {34, nullptr, FieldKind::Nothing},
    {35, nullptr, FieldKind::Nothing},
    {36, nullptr, FieldKind::Nothing},
    {37, &ChannelRecord::rxExpand, FieldKind::CheckBox},
    {38, &ChannelRecord::txCompress, FieldKind::CheckBox},
    {39, &ChannelRecord::nbAnl, FieldKind::CheckBox},
    {40, &ChannelRecord::attenuator, FieldKind::CheckBox},
    {41, &ChannelRecord::hiCut, FieldKind::CheckBox},
    {42, &ChannelRecord::amFmLock, FieldKind::CheckBox},
    {43, &ChannelRecord::amPowerLock, FieldKind::CheckBox},
    {44, &ChannelRecord::fmPowerLock, FieldKind::CheckBox},
    {45, nullptr, FieldKind::Nothing},
    {46, &ChannelRecord::highFmPowerLock, FieldKind::CheckBox},
    {47, &ChannelRecord::amPower4wAllowed, FieldKind::CheckBox},
    {48, &ChannelRecord::amPower15wAllowed, FieldKind::CheckBox},
    {49, &ChannelRecord::fmPower4wAllowed, FieldKind::CheckBox},
    {50, &ChannelRecord::fmPower15wAllowed, FieldKind::CheckBox},
    {51, &ChannelRecord::fmPower55wAllowed, FieldKind::CheckBox},
    {field::kRepeaterEnable, &ChannelRecord::repeaterEnable, FieldKind::CheckBox},
    {53, &ChannelRecord::rogerBeepLock, FieldKind::CheckBox},
    {54, nullptr, FieldKind::Nothing},
}};

// The entry of an id; null for an id outside 1..field::kLast.
constexpr const ChannelField* findChannelField(int id) {
    return id >= 1 && id <= field::kLast ? &kChannelFields[static_cast<std::size_t>(id - 1)] : nullptr;
}

// The stored number of a tone, number or check-box field; 0 for every other id.
constexpr int fieldValue(const ChannelRecord& channel, int id) {
    const ChannelField* entry = findChannelField(id);
    return entry && entry->member ? channel.*(entry->member) : 0;
}

namespace channel_fields_check {
constexpr bool inIdOrder() {
    for (std::size_t i = 0; i < kChannelFields.size(); ++i) {
        const ChannelField& entry = kChannelFields[i];
        if (entry.id != static_cast<int>(i) + 1) return false;
        const bool stores = entry.kind != FieldKind::Nothing && entry.kind != FieldKind::RxFrequency &&
                            entry.kind != FieldKind::Transmit;
        if (stores != (entry.member != nullptr)) return false;
    }
    return true;
}
static_assert(inIdOrder(), "kChannelFields holds every id in order, with a member exactly where it stores one");
}  // namespace channel_fields_check

}  // namespace tovel
