// tovel-cli dump FILE.dat: the document and its channels as JSON on stdout.
#include <QCommandLineParser>

#include <cstdio>

#include "cli.h"
#include "document/json_dump.h"

namespace tovel::cli {

int RunDump(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Prints a document file and its channel file as JSON.");
    parser.addHelpOption();
    parser.addPositionalArgument("file", "The document file (.dat).");
    parser.process(arguments);
    if (parser.positionalArguments().size() != 1) return Fail("dump: name one document file");

    World world;
    const std::string path = parser.positionalArguments().front().toStdString();
    if (auto outcome = OpenDocumentFile(world.documents, path); !outcome)
        return Fail("cannot read the document: " + outcome.reason);
    std::fputs(DocumentToJson(world.session.working).c_str(), stdout);
    return 0;
}

}  // namespace tovel::cli
