#pragma once
// The 265-entry tone list: 0 off, 1..50 CTCSS, 51..157 DCS normal, 158..264 DCS inverted.
#include <cstdint>
#include <string>
#include <vector>

namespace tovel {

inline constexpr int kToneCount = 265;

// Tone code for the radio image: type * 256 + ordinal (type 0 none, 1 CTCSS, 2 DCS-N, 3 DCS-I).
uint16_t ToneToCode(int toneIndex);
int CodeToTone(int type, int ordinal);

// Display text of one entry ("67.0", "D023N", "D023I"); entry 0 is offText.
std::string toneText(int toneIndex, const std::string& offText);

// The 265 texts in list order, entry 0 being offText (a language text).
std::vector<std::string> toneListTexts(const std::string& offText);

}  // namespace tovel
