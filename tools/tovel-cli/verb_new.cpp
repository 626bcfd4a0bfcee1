// tovel-cli new --out FILE.dat: the defaults, then the installed template.
#include <QCommandLineParser>

#include <cstdio>

#include "cli.h"

namespace tovel::cli {

// Returns 0 after writing both files. A refused --out or a failed write exits through the failure
// helpers.
int runNew(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes a new document: the defaults, then the template installed for the model and band.");
    addHelpOption(parser);
    addOutputOptions(parser);
    parser.addOption({"plain", "Start from the plain template instead of the one with the channel plans."});
    processArguments(parser, arguments, "new");
    // outputDocument checks --out, the name, the folder and any existing files before the World is
    // built. A refused name writes nothing.
    const OutputDocument out = outputDocument(parser, "new");
    if (!out.error.empty()) return failWith(out.error);

    World world;
    // --plain reaches createNewDocument only through world.session.initialSettings, so it must be
    // set before that call.
    world.session.initialSettings = parser.isSet("plain");
    createNewDocument(world.documents);
    if (auto outcome = writeDocumentFile(world.documents, out.path); !outcome)
        return failWithFile(world, "cannot write " + out.path, outcome.reason);
    // Both paths are reported, because writeDocumentFile writes the channel file beside the
    // document.
    std::fprintf(stderr, "wrote %s and %s\n", out.path.c_str(), channelFilePath(out.path).c_str());
    return 0;
}

}  // namespace tovel::cli
