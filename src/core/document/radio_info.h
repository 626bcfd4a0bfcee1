#pragma once
// The radio's service and sales data, decoded from its 256-byte information
// block. Set to defaults with every new document; replaced by a read.
#include <cstdint>
#include <string>

#include "document/fixed_text.h"

namespace tovel {

struct RadioInfoRecord {
    int16_t bandCode = 0;
    FixedText<16> spareText;
    FixedText<16> serialNumber;
    FixedText<16> manufactureDate;
    FixedText<16> repairDate;
    FixedText<96> repairReason;
    std::string softwareVersion;
    std::string modelText;
    std::string salesAreaCode;  // at most 4 characters
    FixedText<8> batchNumber;
    FixedText<4> customerCode;
    FixedText<16> dealerCode;
    FixedText<16> stockInDate;
    FixedText<16> saleDate;
    FixedText<16> handledBy;

    bool operator==(const RadioInfoRecord&) const = default;
};

}  // namespace tovel
