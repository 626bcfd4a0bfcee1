/*
 * Turns one channel record into the texts the program shows for it. Frequencies and offset come
 * from the frequency conversions, tones from toneText, and list values from language texts, with a
 * built-in English fallback. describeChannel fills every field of ChannelWords in one pass. pick
 * and textOr supply the list words: a value outside a list gives its number, and a text id without
 * a text gives the fallback.
 */
#include "channels/channel_words.h"

#include <initializer_list>

#include "base/text_ids.h"
#include "freq/tones.h"

namespace tovel {
namespace {

struct Entry {
    int id;
    const char* fallback;  // without the installed language files
};

// The list entry at a stored value; the number itself when the list has none.
std::string pick(const TextLookup& texts, int value, std::initializer_list<Entry> entries) {
    // A value outside the list, e.g. 3 for the two AM power entries, comes back as "3" instead of
    // indexing past the list.
    if (value < 0 || value >= static_cast<int>(entries.size())) return std::to_string(value);
    const Entry& e = entries.begin()[value];
    return textOr(texts, e.id, e.fallback);
}

}  // namespace

std::string textOr(const TextLookup& texts, int id, const char* fallback) {
    std::string t = texts ? texts(id) : std::string();
    // An empty text counts as missing, so both an absent lookup and a language file without the id
    // give the fallback.
    return t.empty() ? fallback : t;
}

ChannelWords describeChannel(const ChannelRecord& c, const BandLimits& band, const TextLookup& texts) {
    ChannelWords words;
    const std::string off = textOr(texts, text_id::kEditorOff, "OFF");
    words.number = c.channelNumber;
    words.rx = StoreToFreText(c.rxFrequency.trimmed(), band).value;
    // Any stored direction other than 1 or 2 is reported as 0, and the shift text then shows the
    // off word.
    words.shiftDirection = c.shiftDirection == 1 || c.shiftDirection == 2 ? c.shiftDirection : 0;
    words.shift = c.shiftDirection == 1 ? "-" : c.shiftDirection == 2 ? "+" : off;
    words.offset = OffSetText(c.offsetFrequency.trimmed(), 0);
    words.decode = toneText(c.rxTone, off);
    words.encode = toneText(c.txTone, off);
    words.mode = pick(texts, c.modulation, {{text_id::kModulationAm, "AM"}, {text_id::kModulationFm, "FM"}});
    // Only modulation 1 reads the FM power list; every other modulation value reads the AM list.
    words.power = c.modulation == 1
                      ? pick(texts, c.fmPowerLevel,
                             {{text_id::kFmPower4W, "4 W"}, {text_id::kFmPower15W, "15 W"}, {text_id::kFmPower55W, "55 W"}})
                      : pick(texts, c.amPowerLevel, {{text_id::kAmPower4W, "4 W"}, {text_id::kAmPower15W, "15 W"}});
    words.skip = c.scanSkip != 0;
    words.scan = words.skip ? textOr(texts, text_id::kGridSkipped, "Skip") : textOr(texts, text_id::kGridScanned, "Scan");
    // Values 2 and 3 have their own text ids but the same fallback, so without language files both
    // show "Tone".
    words.lockout = pick(texts, c.busyLockout,
                         {{text_id::kEditorOff, "OFF"},
                          {text_id::kBusyCarrier, "Carrier"},
                          {text_id::kBusyTone, "Tone"},
                          {text_id::kBusyToneFull, "Tone"}});
    return words;
}

}  // namespace tovel
