#pragma once
// Two documents compared by meaning: one difference per channel value, group
// name or flag, radio-wide setting, roger-beep pattern value and message line,
// with the values as the program shows them ("27.17500", "67.0", "off").
// Channels are matched by channel number, wherever they sit in the slots;
// the group the grid happens to show is a view setting and not compared.
#include <string>
#include <vector>

#include "document/records.h"
#include "document/step_name.h"
#include "freq/frequency.h"

namespace tovel {

struct Difference {
    enum class Kind { Changed, Added, Removed };

    std::string subject;  // "channel 17", "group 3 name", "time-out timer"
    std::string field;    // within a channel: "RX"; empty elsewhere
    StepName step;        // what an undo step is called: "RX frequency of channel 17", "group 3 name"
    std::string before;  // for a removed channel: what it held ("RX 27.17500")
    std::string after;   // for an added channel: what it holds
    Kind kind = Kind::Changed;

    // "channel 17: RX 27.17500 → 27.18500", "group 3 name: 'EC' → 'MARINA'",
    // "channel 40: added (RX 27.40500)".
    std::string line() const;
    bool operator==(const Difference&) const = default;
};

// The differences from a to b, channels first (by number), then the common
// channel, the groups, the radio-wide settings, the roger-beep patterns and
// the messages.
std::vector<Difference> documentDifferences(const Document& a, const Document& b, const BandLimits& band);

// What a change made of these differences is called: the name of a single
// difference, the subject when all concern one channel ("channel 5"), else
// "N changes" (in other languages the part of the document they share, else
// the count). Empty when there is no difference.
StepName changeLabel(const std::vector<Difference>& differences);

// The name of a channel value by its field name in the channel record
// ("rxFrequency" -> "RX frequency", "scanSkip" -> "scan skip").
std::string channelValueName(const std::string& fieldName);

}  // namespace tovel
