// tovel-cli import-csv FILE.csv --into FILE.dat: a channel list into a document.
#include <QCommandLineParser>
#include <QFile>

#include <cstdio>

#include "base/text_ids.h"
#include "channels/channel_csv_texts.h"
#include "channels/channel_store.h"
#include "cli.h"

namespace tovel::cli {

// The steps run in order: read the list, open the document, plan, print the plan. The run then
// stops at --dry-run or at refused rows; otherwise it applies the plan and saves.
int runImportCsv(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Reads a channel list (CSV, in either format export-csv writes) into a document and saves it. The plan "
        "(channels added, changed and left, refused rows with line, column and reason) is printed first; a file "
        "with refused rows changes nothing unless --skip-refused is given.");
    addHelpOption(parser);
    parser.addPositionalArgument("list", "The channel list (.csv).");
    parser.addOption({"into", "The document to change (.dat); it is saved in place.", "FILE.dat"});
    parser.addOption({"skip-refused", "Import the rows that can be taken even when others are refused."});
    parser.addOption({"dry-run", "Print the plan and change nothing."});
    processArguments(parser, arguments, "import-csv");
    if (parser.positionalArguments().size() != 1) return failWith("import-csv: name one channel list");
    if (!parser.isSet("into") || parser.value("into").isEmpty())
        return failWith("import-csv: --into FILE.dat is required");

    // The list is read whole before the document is opened. An unreadable list therefore fails
    // before the document is loaded.
    QFile list(parser.positionalArguments().front());
    if (!list.open(QIODevice::ReadOnly))
        return failWith("cannot read " + list.fileName().toStdString() + ": " + list.errorString().toStdString());
    const QByteArray text = list.readAll();

    World world;
    const std::string path = parser.value("into").toStdString();
    if (auto outcome = openDocumentFile(world.documents, path); !outcome)
        return failWith("cannot read the document: " + outcome.reason);
    // The plan compares the list's bytes with the working document and the session's band. It
    // changes nothing yet.
    const ImportPlan plan = planImport(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                       world.session.working, world.session.band);
    // An unreadable list ends the run before any plan is printed, with the message for an unknown
    // header.
    if (!plan.readable) return failWith(world.messages.text(text_id::kCsvUnknownHeader));
    std::fputs(importPlanText(plan, world.messages).c_str(), stdout);
    // --dry-run returns 0 after printing the plan, even when rows were refused.
    if (parser.isSet("dry-run")) return 0;
    // Refused rows without --skip-refused end with a failure status, and the document file is left
    // as it was on disk.
    if (plan.refusedRows() > 0 && !parser.isSet("skip-refused"))
        return failWith("import-csv: rows were refused, so " + path +
                        " was not changed. Correct the rows, or give --skip-refused to import the others");
    // ChannelStore applies the plan to world.session. writeDocumentFile then saves world.documents
    // over the same path that was opened.
    ChannelStore store(world.session, world.messages);
    store.ApplyImport(plan);
    if (auto outcome = writeDocumentFile(world.documents, path); !outcome)
        return failWith("cannot write " + path + ": " + outcome.reason);
    std::fprintf(stderr, "wrote %s\n", path.c_str());
    return 0;
}

}  // namespace tovel::cli
