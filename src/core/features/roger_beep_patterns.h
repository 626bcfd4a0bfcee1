#pragma once
// The eight roger-beep patterns as the prompt-tone window edits them: the
// entries of its drop-downs, the entry a stored value shows, what a chosen
// entry stores, the rule that keeps one pattern usable as roger beep, and the
// bar graph of a pattern.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_store.h"
#include "document/records.h"
#include "document/session.h"

namespace tovel {

inline constexpr int kPassEntries = 11;        // off, "1" ... "10"
inline constexpr int kTenMsEntries = 256;      // "0", "10" ... "2550": pause and durations
inline constexpr int kToneCodes = 256;         // silence, then 10 Hz ... 2550 Hz in steps of 10 Hz
inline constexpr int kLowestOfferedTone = 40;  // 400 Hz: the frequency list starts there
inline constexpr int kFrequencyEntries = 1 + kToneCodes - kLowestOfferedTone;  // silence, 400 ... 2550 Hz

// The drop-downs' entries: number of passes (offText, then 1 ... 10), pause and
// duration (the index × 10 ms), frequency (silenceText, then 400 ... 2550 Hz).
std::vector<std::string> passEntries(std::string_view offText);
std::vector<std::string> tenMillisecondEntries();
std::vector<std::string> frequencyEntries(std::string_view silenceText);

// The tone codes and their texts (the hidden list Combo5): code 0 reads
// silenceText, code v the frequency v × 10 Hz, for codes 0 ... 255.
std::vector<std::string> toneCodeTexts(std::string_view silenceText);
// The frequency entry that shows a stored tone code: the entry with the code's
// text, or entry 0 when the code has no text (above 255, below 0) or its text
// is not offered (10 ... 390 Hz).
int frequencyEntryOfTone(int tone);
// The tone code a frequency entry stores: the position of its text among the
// tone codes.
int toneOfFrequencyEntry(int entry);

// The entries the window's controls show for a pattern. A stored value
// without an entry shows entry 0.
struct PatternEntries {
    int passes = 0;
    int pause = 0;
    std::array<int, kRogerBeepSteps> frequency{};
    std::array<int, kRogerBeepSteps> duration{};
    bool operator==(const PatternEntries&) const = default;
};
PatternEntries entriesOf(const RogerBeepPattern& pattern);

// A pattern may be chosen as roger beep when it has passes and a step.
bool patternValid(const RogerBeepPattern& pattern);

// The last-valid-pattern rule: a change that would turn the last valid
// pattern (number 1 ... 8) into an invalid one, so that no valid pattern is
// left, is refused.
bool lastValidPatternRefuses(const DocumentRecord& record, int number, const RogerBeepPattern& changed);

// The edits of the prompt-tone window on the working document, for its
// current pattern. Number of passes and durations are stored under the
// last-valid-pattern rule; every stored change of either runs
// RepairRogerBeepEntries, which moves the channels and the common channel off
// patterns that became invalid and redraws the open roger-beep pickers.
class RogerBeepEditor {
public:
    RogerBeepEditor(DocumentSession& session, ChannelStore& store) : session_(session), store_(store) {}

    int current() const { return current_; }
    RogerBeepPattern& pattern();

    // Makes pattern `number` (1 ... 8) the current one and gives the entries
    // its controls show. A shown entry is stored like a choice of the user, so
    // a stored value without an entry becomes 0 (where the rule allows).
    PatternEntries showPattern(int number);

    // Each stores the chosen entry into the current pattern; false when the
    // last-valid-pattern rule refused it (nothing is written). step is 0 ... 13.
    bool storePasses(int entry);
    void storePause(int entry);
    void storeFrequency(int step, int entry);
    bool storeDuration(int step, int entry);

private:
    // Stores changed unless the rule refuses it; repairs the entries when stored.
    bool storeChecked(const RogerBeepPattern& changed);
    // The undo step of a stored change: "roger-beep pattern 3".
    StepName stepLabel() const;

    DocumentSession& session_;
    ChannelStore& store_;
    int current_ = 1;
};

// The bar graph of a pattern in a picture of scaleWidth × scaleHeight units,
// with a margin of 50 units: each step with a duration is one bar whose width
// is its share of the total duration and whose height is its tone code's share
// of 256. Bars stand on the bottom margin, left to right in step order.
enum class BarColour { kRed, kBlue };  // odd step numbers red, even ones blue
struct Bar {
    int step = 0;  // 1 ... 14
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    BarColour colour = BarColour::kRed;
    bool operator==(const Bar&) const = default;
};
std::vector<Bar> barGraph(const RogerBeepPattern& pattern, int scaleWidth, int scaleHeight);

}  // namespace tovel
