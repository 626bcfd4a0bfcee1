/*
 * Builds the stored state of a freshly sold radio. A default document is created with no user
 * involved and encoded into an image that starts erased. The information block is then filled with
 * fixed codes and with serial number, batch and dates derived from the given day.
 */
#include "sim/new_radio.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/prompt.h"
#include "document/document_files.h"
#include "link/image_codec.h"

namespace tovel::sim {

namespace {

// Pads 0..9 with a leading zero; larger numbers are left as they are.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string dateText(const CivilDate& d) {
    return std::to_string(d.year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day);
}

// Text, then 0xFF to the end of the field, as an erased memory holds it.
void putField(InfoBlock& info, const image_map::Area& field, std::string_view text) {
    putPaddedText(std::span<uint8_t>(info.bytes).subspan(static_cast<std::size_t>(field.address),
                                                         static_cast<std::size_t>(field.length)),
                  text, 0xFF);
}

}  // namespace

std::string serialNumberFor(const CivilDate& made) {
    // Two-digit year, month and day sit between the fixed "TV" and "17".
    return "TV" + twoDigits(made.year % 100) + twoDigits(made.month) + twoDigits(made.day) + "17";
}

RadioState newRadioState(const std::filesystem::path& programFolder, const CivilDate& today) {
    DocumentSession session;
    UnattendedPrompt prompt(Answer::Ok);  // nobody watches a radio being made
    Messenger messages(prompt, {});
    const VersionRules versions = VersionRules::ownOnly();
    // The context's date source returns the given day rather than reading a clock.
    DocumentContext ctx{session, messages, versions, programFolder, [today] { return today; }};
    createNewDocument(ctx);

    RadioState state;
    // The image is filled before encoding so that any byte the encoder does not write keeps the
    // erased value.
    state.image.bytes.fill(0xFF);  // an erased memory, then what the dealer wrote
    encodeImage(session, state.image);

    using namespace image_map::info;
    // Bytes outside the fields written below stay 0xFF.
    state.info.bytes.fill(0xFF);
    putField(state.info, kSalesAreaCode, "EU01");
    putField(state.info, kBatchNumber, "B" + std::to_string(today.year) + twoDigits(today.month));
    putField(state.info, kCustomerCode, "C017");
    putField(state.info, kSerialNumber, serialNumberFor(today));
    putField(state.info, kManufactureDate, dateText(today));
    putField(state.info, kDealerCode, "DLR-0042");
    putField(state.info, kStockInDate, dateText(today));
    putField(state.info, kSaleDate, dateText(today));
    putField(state.info, kHandledBy, "Workshop");
    return state;
}

}  // namespace tovel::sim
