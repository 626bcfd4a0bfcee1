#include "link/radio_info_codec.h"

#include <string>

#include "base/bytes.h"
#include "base/text.h"

namespace tovel {
namespace {

namespace info = image_map::info;

std::string FieldText(const InfoBlock& block, const image_map::Area& field) {
    return TextUpToEnd(std::span<const uint8_t>(block.bytes)
                           .subspan(static_cast<std::size_t>(field.address), static_cast<std::size_t>(field.length)));
}

template <std::size_t N>
void Store(const InfoBlock& block, const image_map::Area& field, FixedText<N>& out) {
    std::string text = TrimFixStr(FieldText(block, field));
    text.push_back('\0');
    out = text;
}

}  // namespace

void DecodeRadioInfo(const InfoBlock& block, RadioInfoRecord& record) {
    record.salesAreaCode = FieldText(block, info::kSalesAreaCode);
    Store(block, info::kBatchNumber, record.batchNumber);
    Store(block, info::kCustomerCode, record.customerCode);
    Store(block, info::kSerialNumber, record.serialNumber);
    Store(block, info::kManufactureDate, record.manufactureDate);
    Store(block, info::kRepairDate, record.repairDate);
    Store(block, info::kRepairReason, record.repairReason);
    Store(block, info::kDealerCode, record.dealerCode);
    Store(block, info::kStockInDate, record.stockInDate);
    Store(block, info::kSaleDate, record.saleDate);
    Store(block, info::kHandledBy, record.handledBy);
}

}  // namespace tovel
