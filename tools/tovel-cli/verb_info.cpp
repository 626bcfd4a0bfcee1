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
std::string RadioInfoJson(const RadioInfoRecord& r) {
    std::string json = "{\n";
    auto add = [&json](const char* name, const std::string& value, bool last = false) {
        json += std::string("  \"") + name + "\": " + value + (last ? "\n" : ",\n");
    };
    auto text = [](std::string_view raw) { return JsonString(TrimFixStr(raw)); };
    add("bandCode", std::to_string(r.bandCode));
    add("spareText", JsonString(r.spareText.trimmed()));
    add("serialNumber", JsonString(r.serialNumber.trimmed()));
    add("manufactureDate", JsonString(r.manufactureDate.trimmed()));
    add("repairDate", JsonString(r.repairDate.trimmed()));
    add("repairReason", JsonString(r.repairReason.trimmed()));
    add("softwareVersion", text(r.softwareVersion));
    add("modelText", text(r.modelText));
    add("salesAreaCode", text(r.salesAreaCode));
    add("batchNumber", JsonString(r.batchNumber.trimmed()));
    add("customerCode", JsonString(r.customerCode.trimmed()));
    add("dealerCode", JsonString(r.dealerCode.trimmed()));
    add("stockInDate", JsonString(r.stockInDate.trimmed()));
    add("saleDate", JsonString(r.saleDate.trimmed()));
    add("handledBy", JsonString(r.handledBy.trimmed()), true);
    return json + "}\n";
}

}  // namespace

int RunInfo(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Reads the radio's information block (service and sales data) and prints the radio-information\n"
        "record as JSON on stdout, its texts without padding. No password is needed. When the radio\n"
        "stops answering, the read goes on from the block that failed up to --restarts times.");
    parser.addHelpOption();
    AddTransferOptions(parser, TransferKind::Info);
    parser.process(arguments);
    TransferOptions options;
    if (auto error = ReadTransferOptions(parser, options); !error.empty()) return Fail("info: " + error);

    World world;
    CreateNewDocument(world.documents);  // the record's defaults
    Transfer transfer(world, options);
    if (!transfer.readRadioInfo()) return Fail(transfer.failure());
    DecodeRadioInfo(transfer.link().infoBlock(), world.session.radioInfo);
    std::fputs(RadioInfoJson(world.session.radioInfo).c_str(), stdout);
    return 0;
}

}  // namespace tovel::cli
