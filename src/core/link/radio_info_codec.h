#pragma once
// The radio's 256-byte information block into the radio-information record.
#include "document/radio_info.h"
#include "link/memory_image.h"

namespace tovel {

// Each field of the block is the text up to its first 0x00 or 0xFF, at most the field's
// length, one byte per character (bytes above 127 kept as they are). The sales area code
// is stored as that text; the fixed fields drop trailing blanks, get one NUL appended and
// are cut or blank-padded to their length. Every field the block feeds is replaced, empty
// or not; bandCode, spareText, softwareVersion and modelText are left alone.
void DecodeRadioInfo(const InfoBlock& block, RadioInfoRecord& record);

}  // namespace tovel
