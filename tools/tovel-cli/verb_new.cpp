// tovel-cli new --out FILE.dat: the defaults, then the installed template.
#include <QCommandLineParser>

#include "cli.h"

namespace tovel::cli {

int runNew(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes a new document, as the program's New command makes it.");
    parser.addHelpOption();
    parser.addOption({"out", "The document file to write (its channel file goes beside it).", "FILE.dat"});
    parser.addOption({"plain", "Start from the plain template (as Initialise settings does)."});
    parser.process(arguments);
    if (!parser.isSet("out")) return failWith("new: --out FILE.dat is required");
    if (auto problem = documentNameProblem(parser.value("out").toStdString())) return failWith(*problem);

    World world;
    world.session.initialSettings = parser.isSet("plain");
    createNewDocument(world.documents);
    const std::string out = parser.value("out").toStdString();
    if (auto outcome = writeDocumentFile(world.documents, out); !outcome)
        return failWith("cannot write " + out + ": " + outcome.reason);
    return 0;
}

}  // namespace tovel::cli
