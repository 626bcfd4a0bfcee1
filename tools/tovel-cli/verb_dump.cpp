// tovel-cli dump FILE.dat: the document and its channels as JSON on stdout.
#include <QCommandLineParser>

#include <cstdio>

#include "cli.h"
#include "document/json_dump.h"

namespace tovel::cli {

// Needs exactly one positional argument. The JSON is built from world.session.working, so it
// depends on openDocumentFile having filled that same World's session.
int runDump(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Prints a document file and its channel file as JSON.");
    addHelpOption(parser);
    parser.addPositionalArgument("file", "The document file (.dat).");
    processArguments(parser, arguments, "dump");
    if (parser.positionalArguments().size() != 1) return failWith("dump: name one document file");

    World world;
    const std::string path = parser.positionalArguments().front().toStdString();
    if (auto outcome = openDocumentFile(world.documents, path); !outcome)
        return failWithFile(world, "cannot read the document", outcome.reason);
    // fputs adds nothing, so stdout holds exactly the text documentToJson returns.
    std::fputs(documentToJson(world.session.working).c_str(), stdout);
    return 0;
}

}  // namespace tovel::cli
