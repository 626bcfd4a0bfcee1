// tovel-cli info --port DEV: the radio's service and sales information as JSON.
#include <QCommandLineParser>

#include <cstdio>
#include <span>

#include "base/text.h"
#include "cli.h"
#include "document/json_dump.h"
#include "link/image_map.h"
#include "link/radio_info_codec.h"
#include "transfer.h"

namespace tovel::cli {

namespace {

// The fields the information block feeds, in the record's order, with the bytes that feed them.
struct BlockField {
    // The key this field gets inside "raw".
    const char* name;
    // Where the field's bytes lie in the information block: an address and a length.
    image_map::Area area;
};
// The order here fixes the order of the keys under "raw". bandCode, spareText, softwareVersion and
// modelText have no entry, so they appear only decoded, never as raw bytes.
constexpr BlockField kBlockFields[] = {
    {"serialNumber", image_map::info::kSerialNumber},
    {"manufactureDate", image_map::info::kManufactureDate},
    {"repairDate", image_map::info::kRepairDate},
    {"repairReason", image_map::info::kRepairReason},
    {"salesAreaCode", image_map::info::kSalesAreaCode},
    {"batchNumber", image_map::info::kBatchNumber},
    {"customerCode", image_map::info::kCustomerCode},
    {"dealerCode", image_map::info::kDealerCode},
    {"stockInDate", image_map::info::kStockInDate},
    {"saleDate", image_map::info::kSaleDate},
    {"handledBy", image_map::info::kHandledBy},
};

// The record as the information window shows it: texts without their padding,
// converted from the code page; then "raw", each block field's bytes in hex.
std::string radioInfoJson(const RadioInfoRecord& r, const InfoBlock& block, TextCodePage codePage) {
    // The JSON is assembled by hand. Each add call ends its entry with a comma, which stays valid
    // only because "raw" is always appended after the last one.
    std::string json = "{\n";
    auto add = [&json](const char* name, const std::string& value) {
        json += std::string("  \"") + name + "\": " + value + ",\n";
    };
    // fixed takes a record field and reads its bytes through raw(); text takes bytes already held
    // as a std::string. Both convert through fixedTextToUtf8 with the chosen code page, then quote
    // the result as a JSON string.
    auto fixed = [codePage](const auto& field) { return jsonUtf8String(fixedTextToUtf8(field.raw(), codePage)); };
    auto text = [codePage](const std::string& bytes) { return jsonUtf8String(fixedTextToUtf8(bytes, codePage)); };
    add("bandCode", std::to_string(r.bandCode));
    add("spareText", fixed(r.spareText));
    add("serialNumber", fixed(r.serialNumber));
    add("manufactureDate", fixed(r.manufactureDate));
    add("repairDate", fixed(r.repairDate));
    add("repairReason", fixed(r.repairReason));
    add("softwareVersion", text(r.softwareVersion));
    add("modelText", text(r.modelText));
    add("salesAreaCode", text(r.salesAreaCode));
    add("batchNumber", fixed(r.batchNumber));
    add("customerCode", fixed(r.customerCode));
    add("dealerCode", fixed(r.dealerCode));
    add("stockInDate", fixed(r.stockInDate));
    add("saleDate", fixed(r.saleDate));
    add("handledBy", fixed(r.handledBy));
    add("encoding", jsonUtf8String(codePageName(codePage)));
    json += "  \"raw\": {";
    // Each subspan needs its area's address plus length to lie within block.bytes.
    const std::span<const uint8_t> bytes(block.bytes);
    for (std::size_t i = 0; i < std::size(kBlockFields); ++i) {
        const auto field = bytes.subspan(static_cast<std::size_t>(kBlockFields[i].area.address),
                                         static_cast<std::size_t>(kBlockFields[i].area.length));
        // A comma goes before every entry but the first, so the "raw" object has no trailing
        // comma. Each value is the field's bytes in hexadecimal.
        json += std::string(i ? "," : "") + "\n    \"" + kBlockFields[i].name + "\": \"" +
                hexBytes(std::string_view(reinterpret_cast<const char*>(field.data()), field.size())) + "\"";
    }
    // Closes "raw", then the outer object.
    return json + "\n  }\n}\n";
}

}  // namespace

// Both the code page and the transfer options are validated before any transfer starts. A bad
// option therefore fails without the port being opened by this function.
int runInfo(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Reads the radio's information block (service and sales data) and prints the radio-information\n"
        "record as JSON on stdout, its texts without padding, in UTF-8 converted from the code page the\n"
        "radio's texts were written in (--encoding). \"raw\" holds the bytes of each field of the block\n"
        "as the radio keeps them, in hexadecimal. No password is needed. When the radio stops\n"
        "answering, the read goes on from the block that failed up to --restarts times.");
    addHelpOption(parser);
    addTransferOptions(parser, TransferKind::Info);
    addEncodingOption(parser);
    processArguments(parser, arguments, "info");
    World world;
    std::string error;
    // An empty result means the --encoding value was refused, and error then holds the reason.
    const auto codePage = textCodePageOption(parser, world, error);
    if (!codePage) return failWith("info: " + error);
    TransferOptions options;
    if (error = readTransferOptions(parser, world, options); !error.empty()) return failWith("info: " + error);
    // A new document is created first, so world.session.radioInfo starts from a new document's
    // defaults before the block is decoded into it.
    createNewDocument(world.documents);  // the record's defaults
    Transfer transfer(world, options);
    if (!transfer.readRadioInfo()) return failWith(transfer.failure());
    // The same block that was just read feeds both the decoded record and "raw". The hex therefore
    // shows exactly the bytes this read returned.
    const InfoBlock& block = transfer.link().infoBlock();
    DecodeRadioInfo(block, world.session.radioInfo);
    std::fputs(radioInfoJson(world.session.radioInfo, block, *codePage).c_str(), stdout);
    return 0;
}

}  // namespace tovel::cli
