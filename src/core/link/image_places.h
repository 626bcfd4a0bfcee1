#pragma once
// What lives at an address of the memory image, in words for the user:
// "channel 46", "name of group 3", "radio-wide options", "unused".
#include <cstdint>
#include <string>

namespace tovel {

// The place of one byte of the image (0x0000..0x2BFF); empty outside it.
std::string imagePlace(int address);

// The places of the bytes of a 16-byte block that are marked in
// differingBytes (bit i: byte blockAddress + i), each once, in address
// order, joined with ", ".
std::string imageBlockPlaces(int blockAddress, uint16_t differingBytes);

}  // namespace tovel
