#pragma once
// One channel's values in the words the program shows them with: the receive
// frequency and offset as the grid writes them, tones as "100.0" or "D023N",
// and the language texts of the lists for mode, power, scan and lockout. The
// command line's channel list and the printed channel list both read channels
// through here.
#include <string>

#include "base/prompt.h"
#include "document/records.h"
#include "freq/frequency.h"

namespace tovel {

struct ChannelWords {
    int number = 0;
    std::string rx;       // "27.18500", empty when the channel has no receive frequency
    int shiftDirection = 0;  // 0 none, 1 minus, 2 plus
    std::string shift;    // "-", "+", or the off text
    std::string offset;   // "0.10000"
    std::string decode, encode;
    std::string mode, power;
    bool skip = false;
    std::string scan;     // the grid's scan list text: scanned or skipped
    std::string lockout;
};

// The text of id, or fallback when the language files give none.
std::string textOr(const TextLookup& texts, int id, const char* fallback);

ChannelWords describeChannel(const ChannelRecord& channel, const BandLimits& band, const TextLookup& texts);

}  // namespace tovel
