#pragma once
// Frequency texts: the stored digit forms of the Channel record, the display
// form "#0.00000" in MHz, the band limits, the 5 kHz channel raster and the
// step classes. All arithmetic on rasters uses counts of 10 Hz.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/prompt.h"
#include "document/records.h"

namespace tovel {

// Limits of the current band in MHz; 100.0 .. 500.0 when the band text cannot be read.
struct BandLimits {
    double lower = 100.0;
    double upper = 500.0;
};

// "25.615 - 30.105 MHz" gives 25.615 .. 30.105.
BandLimits ParseBandLimits(std::string_view bandText);

// MHz to a count of 10 Hz steps, rounded to nearest, halves to even.
int64_t FrequencyCount(double mhz);

// "02761500" gives "27.61500"; "" or "FFFFFFFF" gives "". A stored text that is
// not a number shows the literal "Not IsNumeric" and gives the lower limit.
std::string StoreToFreText(std::string_view stored, const BandLimits& band, Messenger& messages);

// "27.615" gives "02761500"; "" gives ""; a non-number stands for the lower limit.
std::string FreTextToStore(std::string_view text, const BandLimits& band);

// Signed offset text: "+0.10000", "-0.10000" or "0.10000" (direction 0).
std::string OffSetText(std::string_view storedOffset, int direction);

// Transmit text for the channel editor and for the grid's transmit column.
std::string EditTxText(std::string_view rx, std::string_view offset, int direction, bool useOffset,
                       const BandLimits& band, Messenger& messages);
std::string GridTxText(std::string_view rx, std::string_view offset, int direction, bool useOffset,
                       const BandLimits& band, Messenger& messages);

// Turns a typed transmit text into a stored 7-digit offset; writes the new direction back.
std::string TextToOffSet(std::string_view rx, std::string_view typedTx, bool useOffset,
                         std::string_view storedOffset, uint8_t& direction, const BandLimits& band,
                         Messenger& messages);

// A typed frequency checked against the band (message 9021 when outside or not
// a number) and snapped to the raster, as display text.
std::string CheckInputFre(std::string_view text, int group, const BandLimits& band, Messenger& messages);
double CheckFre(double mhz, int group, const BandLimits& band, Messenger& messages);
double SnapFre(double mhz, int group, const BandLimits& band);

// Snaps receive and transmit onto the 5, 6.25 or 8.33 kHz raster and sets both step classes.
void ClassifySteps(ChannelRecord& channel, const BandLimits& band, Messenger& messages);

}  // namespace tovel
