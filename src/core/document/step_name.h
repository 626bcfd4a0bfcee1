#pragma once
// What an undo step is called. The English name says exactly what changed
// ("RX frequency of channel 5"); the text id names the part of the document
// in the interface's language, with the number of the channel, group, line or
// changes it concerns. A language file's text for the id holds %1 for that
// number and %2 for the English name (the English file: "%2").
#include <string>

namespace tovel {

struct StepName {
    std::string english;
    int textId = 0;  // 0: the English name in every language
    int number = 0;

    bool empty() const { return english.empty(); }
    bool operator==(const StepName&) const = default;
};

}  // namespace tovel
