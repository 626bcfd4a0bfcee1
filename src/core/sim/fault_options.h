#pragma once
// The simulator's command-line values for the radio's misbehaviour and identity,
// read into the emulated radio's settings. Each reader returns an empty text
// when it took the value, else what is wrong with it in words for the user.
//
//   deaf frame      N               frame N (from 1) gets no answer
//   bad checksum    BLOCK[:TIMES]   the next TIMES (1) reads of BLOCK reply with CHK + 1
//   send again      BLOCK[:TIMES]   the next TIMES (1) writes of BLOCK are refused with 0x0A
//   drop write      BLOCK[:TIMES]   the next TIMES (1) writes of BLOCK are accepted but not stored
//   garbage         FRAME:HEXBYTES  these bytes go out in front of the reply to FRAME
//   split reply     N               the reply to frame N comes in two parts
//
// Numbers are decimal or 0x-prefixed hexadecimal. A block is its address / 16:
// block 0x12 is 0x0120..0x012F; the information block starts at block 0x300.
#include <optional>
#include <string>
#include <string_view>

#include "sim/emulated_radio.h"

namespace tovel::sim {

// A whole number in 0..limit, decimal or 0x hexadecimal.
std::optional<long> parseOptionNumber(std::string_view text, long limit);

std::string addDeafFrame(RadioFaults& faults, std::string_view value);
std::string addBadChecksum(RadioFaults& faults, std::string_view value);
std::string addSendAgain(RadioFaults& faults, std::string_view value);
std::string addDropWrite(RadioFaults& faults, std::string_view value);
std::string addGarbage(RadioFaults& faults, std::string_view value);
std::string addSplitReply(RadioFaults& faults, std::string_view value);

// --info OFFSET:HEXBYTES: these bytes into the information block from OFFSET
// (0..0xFF) on, for a radio holding given service data.
std::string setInfoBytes(InfoBlock& info, std::string_view value);

// The radio's password: up to 4 printable ASCII characters (0x00 and 0xFF would end it).
std::string checkPassword(std::string_view password);
// Model name up to 7 characters, band code 0..255, version text of 4 characters.
std::string setModelName(RadioIdentity& identity, std::string_view model);
std::string setBand(RadioIdentity& identity, std::string_view band);
std::string setVersion(RadioIdentity& identity, std::string_view version);

}  // namespace tovel::sim
