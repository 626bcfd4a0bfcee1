#include "sim/new_radio.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/prompt.h"
#include "document/document_files.h"
#include "link/image_codec.h"

namespace tovel::sim {

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string DateText(const CivilDate& d) {
    return std::to_string(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day);
}

// Text, then 0xFF to the end of the field, as an erased memory holds it.
void PutField(InfoBlock& info, const image_map::Area& field, std::string_view text) {
    PutPaddedText(std::span<uint8_t>(info.bytes).subspan(static_cast<std::size_t>(field.address),
                                                         static_cast<std::size_t>(field.length)),
                  text, 0xFF);
}

}  // namespace

std::string SerialNumberFor(const CivilDate& made) {
    return "TV" + TwoDigits(made.year % 100) + TwoDigits(made.month) + TwoDigits(made.day) + "17";
}

RadioState NewRadioState(const std::filesystem::path& programFolder, const CivilDate& today) {
    DocumentSession session;
    UnattendedPrompt prompt(Answer::Ok);  // nobody watches a radio being made
    Messenger messages(prompt, {});
    const VersionRules versions = VersionRules::OwnOnly();
    DocumentContext ctx{session, messages, versions, programFolder, [today] { return today; }};
    CreateNewDocument(ctx);

    RadioState state;
    state.image.bytes.fill(0xFF);  // an erased memory, then what the dealer wrote
    EncodeImage(session, state.image);

    using namespace image_map::info;
    state.info.bytes.fill(0xFF);
    PutField(state.info, kSalesAreaCode, "EU01");
    PutField(state.info, kBatchNumber, "B" + std::to_string(today.year) + TwoDigits(today.month));
    PutField(state.info, kCustomerCode, "C017");
    PutField(state.info, kSerialNumber, SerialNumberFor(today));
    PutField(state.info, kManufactureDate, DateText(today));
    PutField(state.info, kDealerCode, "DLR-0042");
    PutField(state.info, kStockInDate, DateText(today));
    PutField(state.info, kSaleDate, DateText(today));
    PutField(state.info, kHandledBy, "Workshop");
    return state;
}

}  // namespace tovel::sim
