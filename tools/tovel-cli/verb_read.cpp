// tovel-cli read --port DEV --out FILE.dat: the radio's memory into a new document.
#include <QCommandLineParser>

#include <cstdio>

#include "cli.h"
#include "link/image_codec.h"
#include "transfer.h"

namespace tovel::cli {

// Output options are checked before transfer options, and both are checked before the port is
// used.
int runRead(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString("Reads the radio's memory into a new document and saves it (the document file and its\n"
                "channel file beside it).\n\n") + kTransferHelp);
    addHelpOption(parser);
    addOutputOptions(parser);
    addTransferOptions(parser, TransferKind::Read);
    processArguments(parser, arguments, "read");
    const OutputDocument out = outputDocument(parser, "read");
    if (!out.error.empty()) return failWith(out.error);

    World world;
    TransferOptions options;
    // The transfer options are read and checked before the document and the Transfer exist. A
    // refused option never starts a read.
    if (auto error = readTransferOptions(parser, world, options); !error.empty()) return failWith("read: " + error);
    // A new document is created first, and decodeImage then writes the radio's memory into that
    // session.
    createNewDocument(world.documents);
    Transfer transfer(world, options);
    if (!transfer.readMemory()) return failWith(transfer.failure());
    // The image is decoded only after readMemory succeeds, so a failed read leaves no document to
    // save.
    decodeImage(transfer.link().image(), world.session);
    if (auto outcome = writeDocumentFile(world.documents, out.path); !outcome)
        return failWith("the radio was read, but " + out.path + " cannot be written: " + outcome.reason);
    // Reports how many blocks were transferred and the port that was used.
    std::fprintf(stderr, "read %d blocks from %s into %s\n", transfer.blocks(), transfer.portText().c_str(),
                 out.path.c_str());
    return 0;
}

}  // namespace tovel::cli
