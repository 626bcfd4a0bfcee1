#pragma once
// The state of a radio that has been through the dealer: its memory holds a
// new document (the installed template's channel plans where one exists, else
// the defaults) and its information block carries a serial number, dates,
// dealer and customer codes. No password is set.
#include <filesystem>
#include <string>

#include "document/defaults.h"
#include "sim/state_file.h"

namespace tovel::sim {

// "TV" + yymmdd + "17": ten characters, so the password bytes behind it stay apart.
std::string serialNumberFor(const CivilDate& made);

// programFolder is where Init/ with the templates would be.
RadioState newRadioState(const std::filesystem::path& programFolder, const CivilDate& today);

}  // namespace tovel::sim
