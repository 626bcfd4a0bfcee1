// tovel-cli info --port DEV: the radio's service and sales information as JSON.
#include <QCommandLineParser>

#include <cstdio>

#include "base/text.h"
#include "cli.h"
#include "document/json_dump.h"
#include "link/radio_info_codec.h"
#include "transfer.h"

namespace tovel::cli {

namespace {

// The record as the information window shows it: texts without their padding.
std::string radioInfoJson(const RadioInfoRecord& r) {
    std::string json = "{\n";
    auto add = [&json](const char* name, const std::string& value, bool last = false) {
        json += std::string("  \"") + name + "\": " + value + (last ? "\n" : ",\n");
    };
    auto text = [](std::string_view raw) { return jsonString(TrimFixStr(raw)); };
    add("bandCode", std::to_string(r.bandCode));
    add("spareText", jsonString(r.spareText.trimmed()));
    add("serialNumber", jsonString(r.serialNumber.trimmed()));
    add("manufactureDate", jsonString(r.manufactureDate.trimmed()));
    add("repairDate", jsonString(r.repairDate.trimmed()));
    add("repairReason", jsonString(r.repairReason.trimmed()));
    add("softwareVersion", text(r.softwareVersion));
    add("modelText", text(r.modelText));
    add("salesAreaCode", text(r.salesAreaCode));
    add("batchNumber", jsonString(r.batchNumber.trimmed()));
    add("customerCode", jsonString(r.customerCode.trimmed()));
    add("dealerCode", jsonString(r.dealerCode.trimmed()));
    add("stockInDate", jsonString(r.stockInDate.trimmed()));
    add("saleDate", jsonString(r.saleDate.trimmed()));
    add("handledBy", jsonString(r.handledBy.trimmed()), true);
    return json + "}\n";
}

}  // namespace

int runInfo(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Reads the radio's information block (service and sales data) and prints the radio-information\n"
        "record as JSON on stdout, its texts without padding. No password is needed. When the radio\n"
        "stops answering, the read goes on from the block that failed up to --restarts times.");
    addHelpOption(parser);
    addTransferOptions(parser, TransferKind::Info);
    processArguments(parser, arguments, "info");
    World world;
    TransferOptions options;
    if (auto error = readTransferOptions(parser, world, options); !error.empty()) return failWith("info: " + error);
    createNewDocument(world.documents);  // the record's defaults
    Transfer transfer(world, options);
    if (!transfer.readRadioInfo()) return failWith(transfer.failure());
    DecodeRadioInfo(transfer.link().infoBlock(), world.session.radioInfo);
    std::fputs(radioInfoJson(world.session.radioInfo).c_str(), stdout);
    return 0;
}

}  // namespace tovel::cli
