// tovel-cli write --port DEV --in FILE.dat: a document into the radio's memory.
#include <QCommandLineParser>

#include "cli.h"
#include "link/image_codec.h"
#include "transfer.h"

namespace tovel::cli {

int runWrite(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString("Writes a document to the radio, as the program's Write command does. The document is\n"
                "opened with every check the program's Open makes.\n\n") + kTransferHelp);
    parser.addHelpOption();
    parser.addOption({"in", "The document file to write to the radio.", "FILE.dat"});
    addTransferOptions(parser, TransferKind::Write);
    parser.process(arguments);
    if (!parser.isSet("in")) return failWith("write: --in FILE.dat is required");
    TransferOptions options;
    if (auto error = readTransferOptions(parser, options); !error.empty()) return failWith("write: " + error);

    World world;
    const std::string in = parser.value("in").toStdString();
    if (auto outcome = openDocumentFile(world.documents, in); !outcome)
        return failWith("cannot read the document " + in + ": " + outcome.reason);
    Transfer transfer(world, options);
    if (!transfer.writeMemory([&world](MemoryImage& image) { encodeImage(world.session, image); }))
        return failWith(transfer.failure());
    return 0;
}

}  // namespace tovel::cli
