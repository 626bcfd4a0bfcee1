#pragma once
// Frequency texts: the stored digit forms of the Channel record, the display
// form "#0.00000" in MHz, the band limits, the 5 kHz channel raster and the
// step classes. All arithmetic on rasters uses counts of 10 Hz.
//
// These rules tell no one: each gives its value and notes what it had to do
// (a stored text that was not a number, a typed value moved into the band);
// the caller shows the messages.
#include <cstdint>
#include <string>
#include <string_view>


namespace tovel {

// What a rule did beside giving its value.
struct FreqNotes {
    int notNumeric = 0;  // stored receive texts that were not numbers, read as the lower limit
    int outOfBand = 0;   // typed values outside the band or not numbers, moved into the band

    bool empty() const { return notNumeric == 0 && outOfBand == 0; }
    FreqNotes& operator+=(const FreqNotes& other) {
        notNumeric += other.notNumeric;
        outOfBand += other.outOfBand;
        return *this;
    }
};

template <class T>
struct Noted {
    T value;
    FreqNotes notes;
};

// Limits of the current band in MHz; 100.0 .. 500.0 when the band text cannot be read.
struct BandLimits {
    double lower = 100.0;
    double upper = 500.0;
};

// "25.615 - 30.105 MHz" gives 25.615 .. 30.105.
BandLimits ParseBandLimits(std::string_view bandText);

// MHz to a count of 10 Hz steps, rounded to nearest, halves to even.
int64_t frequencyCount(double mhz);

// A stored receive text (blanks cut) that holds no frequency: "" or the
// "FFFFFFFF" of an erased slot.
bool isNoReceiveText(std::string_view trimmedStored);

// "02761500" gives "27.61500"; "" or "FFFFFFFF" gives "". A stored text that is
// not a number gives the lower limit, noted as notNumeric.
Noted<std::string> StoreToFreText(std::string_view stored, const BandLimits& band);

// "27.615" gives "02761500"; "" gives ""; a non-number stands for the lower limit.
std::string FreTextToStore(std::string_view text, const BandLimits& band);

// Signed offset text: "+0.10000", "-0.10000" or "0.10000" (direction 0).
std::string OffSetText(std::string_view storedOffset, int direction);

// Transmit text for the channel editor and for the grid's transmit column.
Noted<std::string> EditTxText(std::string_view rx, std::string_view offset, int direction, bool useOffset,
                              const BandLimits& band);
Noted<std::string> GridTxText(std::string_view rx, std::string_view offset, int direction, bool useOffset,
                              const BandLimits& band);

// A typed transmit text as a stored 7-digit offset and its direction. The
// offset's magnitude stays when the text gives none.
struct StoredShift {
    std::string offset;
    uint8_t direction = 0;
    FreqNotes notes;
};
StoredShift TextToOffSet(std::string_view rx, std::string_view typedTx, bool useOffset,
                         std::string_view storedOffset, uint8_t direction, const BandLimits& band);

// A typed frequency or offset as this program reads it: many users type a
// decimal comma, so "27,125" reads as "27.125". A text with a point already,
// or more than one comma, is left as typed. The program itself writes ".".
std::string typedDecimalText(std::string_view typed);

// A typed frequency checked against the band (outside or not a number: moved
// to the nearer limit, noted as outOfBand) and snapped to the raster, as display text.
Noted<std::string> CheckInputFre(std::string_view text, int group, const BandLimits& band);
Noted<double> CheckFre(double mhz, int group, const BandLimits& band);
double SnapFre(double mhz, int group, const BandLimits& band);

// Where a count of 10 Hz lies on the 5, 6.25 and 8.33 kHz rasters counted from
// lowerCount: the class (0, 1, 2) and the count, moved onto a raster when it lay on none.
struct StepFit {
    int16_t stepClass = 0;
    int64_t count = 0;
};
StepFit fitSteps(int64_t count, int64_t lowerCount);

}  // namespace tovel
