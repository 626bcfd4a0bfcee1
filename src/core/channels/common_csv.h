#pragma once
// The common amateur-tool column set of the channel CSV (see channel_csv.h):
// its rows written and read. Used by channel_csv.cpp only.
#include <string>
#include <vector>

#include "base/csv_text.h"
#include "channels/channel_csv.h"

namespace tovel::common_csv {

extern const std::vector<std::string> kColumns;

std::vector<std::string> rowOf(const ChannelRecord& channel, const BandLimits& band);

// Reads the rows after the header into result (rows and notes).
void readRows(const CsvTable& table, const Document& document, const BandLimits& band, CsvChannels& result);

}  // namespace tovel::common_csv
