// tovel-cli read --port DEV --out FILE.dat: the radio's memory into a new document.
#include <QCommandLineParser>

#include <filesystem>

#include "cli.h"
#include "link/image_codec.h"
#include "transfer.h"

namespace tovel::cli {

int runRead(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString("Reads the radio's memory into a new document, as the program's Read command does, and\n"
                "saves it (the document file and its channel file beside it).\n\n") + kTransferHelp);
    parser.addHelpOption();
    parser.addOption({"out", "The document file to write.", "FILE.dat"});
    addTransferOptions(parser, TransferKind::Read);
    parser.process(arguments);
    if (!parser.isSet("out")) return failWith("read: --out FILE.dat is required");
    if (auto problem = documentNameProblem(parser.value("out").toStdString())) return failWith(*problem);
    TransferOptions options;
    if (auto error = readTransferOptions(parser, options); !error.empty()) return failWith("read: " + error);
    const std::string out = parser.value("out").toStdString();
    const auto folder = std::filesystem::absolute(out).parent_path();
    if (!std::filesystem::is_directory(folder)) return failWith("read: there is no folder " + folder.string() + " for " + out);

    World world;
    createNewDocument(world.documents);
    Transfer transfer(world, options);
    if (!transfer.readMemory()) return failWith(transfer.failure());
    decodeImage(transfer.link().image(), world.session);
    if (auto outcome = writeDocumentFile(world.documents, out); !outcome)
        return failWith("the radio was read, but " + out + " cannot be written: " + outcome.reason);
    return 0;
}

}  // namespace tovel::cli
