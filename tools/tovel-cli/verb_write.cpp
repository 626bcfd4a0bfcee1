// tovel-cli write --port DEV --in FILE.dat: a document into the radio's memory.
#include <QCommandLineParser>

#include <cstdio>

#include "cli.h"
#include "link/image_codec.h"
#include "transfer.h"

namespace tovel::cli {

// Returns 0 only after writeMemory succeeds. With verify set, the message adds that the write was
// read back and compared.
int runWrite(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString("Writes a document to the radio. The document is opened with every check the desktop\n"
                "program makes when it opens one.\n\n") + kTransferHelp);
    addHelpOption(parser);
    parser.addOption({"in", "The document file to write to the radio.", "FILE.dat"});
    addTransferOptions(parser, TransferKind::Write);
    processArguments(parser, arguments, "write");
    // Only the presence of --in is checked here. An empty value reaches openDocumentFile and fails
    // there.
    if (!parser.isSet("in")) return failWith("write: --in FILE.dat is required");
    World world;
    TransferOptions options;
    // Transfer options are checked before the document is opened, so a refused option never reads
    // the file.
    if (auto error = readTransferOptions(parser, world, options); !error.empty()) return failWith("write: " + error);
    const std::string in = parser.value("in").toStdString();
    if (auto outcome = openDocumentFile(world.documents, in); !outcome)
        return failWithFile(world, "cannot read the document", outcome.reason);
    Transfer transfer(world, options);
    // writeMemory hands its own image to the callback, which encodes the opened session into it.
    // The bytes are therefore produced inside the transfer.
    if (!transfer.writeMemory([&world](MemoryImage& image) { encodeImage(world.session, image); }))
        return failWith(transfer.failure());
    // The added phrase appears only when options.verify is set.
    std::fprintf(stderr, "wrote %d blocks from %s to %s%s\n", transfer.blocks(), in.c_str(),
                 transfer.portText().c_str(), options.verify ? ", read back and compared" : "");
    return 0;
}

}  // namespace tovel::cli
