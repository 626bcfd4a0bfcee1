/*
 * Copies the text fields of the radio's information block into the record, one field at a time.
 * Each field is located by its address and length in image_map::info. The sales area code is kept
 * as raw text. Every other field is trimmed, NUL-terminated and handed to its fixed-width text
 * type.
 */
#include "link/radio_info_codec.h"

#include <string>

#include "base/bytes.h"
#include "base/text.h"

namespace tovel {
namespace {

namespace info = image_map::info;

// The field's area must lie inside the block's bytes, because subspan is taken on the block with
// no range check.
std::string fieldText(const InfoBlock& block, const image_map::Area& field) {
    return textUpToEnd(std::span<const uint8_t>(block.bytes)
                           .subspan(static_cast<std::size_t>(field.address), static_cast<std::size_t>(field.length)));
}

template <std::size_t N>
void storeField(const InfoBlock& block, const image_map::Area& field, FixedText<N>& out) {
    std::string text = TrimFixStr(fieldText(block, field));
    // The NUL is appended after trimming, so it follows the last non-blank character rather than
    // any padding.
    text.push_back('\0');
    out = text;
}

}  // namespace

void DecodeRadioInfo(const InfoBlock& block, RadioInfoRecord& record) {
    // Unlike the fields below, the sales area code keeps its trailing blanks and gets no NUL.
    record.salesAreaCode = fieldText(block, info::kSalesAreaCode);
    storeField(block, info::kBatchNumber, record.batchNumber);
    storeField(block, info::kCustomerCode, record.customerCode);
    storeField(block, info::kSerialNumber, record.serialNumber);
    storeField(block, info::kManufactureDate, record.manufactureDate);
    storeField(block, info::kRepairDate, record.repairDate);
    storeField(block, info::kRepairReason, record.repairReason);
    storeField(block, info::kDealerCode, record.dealerCode);
    storeField(block, info::kStockInDate, record.stockInDate);
    storeField(block, info::kSaleDate, record.saleDate);
    storeField(block, info::kHandledBy, record.handledBy);
}

}  // namespace tovel
