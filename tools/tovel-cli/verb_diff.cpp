// tovel-cli diff A B: the differences between two documents, memory images or
// backups, one line each, by meaning.
#include <QCommandLineParser>

#include <cstdio>

#include "cli.h"
#include "document/document_diff.h"
#include "link/compared_document.h"

namespace tovel::cli {

// Returns 0 when A and B match, 1 when they differ, and kUnreadable (2) when the argument count is
// wrong or a side cannot be loaded. These are the exit statuses the help text promises.
int runDiff(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints every difference from A to B, one line each (\"channel 17: RX 27.17500 → 27.18500\").\n"
        "A and B are each a document (FILE.dat with FILE.fre beside it), a memory image or a backup.\n"
        "Exit status: 0 when they are the same, 1 when they differ, 2 when one cannot be read.");
    addHelpOption(parser);
    parser.addPositionalArgument("A", "The first document, image or backup.");
    parser.addPositionalArgument("B", "The second document, image or backup.");
    processArguments(parser, arguments, "diff");
    const QStringList files = parser.positionalArguments();
    constexpr int kUnreadable = 2;
    if (files.size() != 2) {
        failWith("diff: name two files, A and B");
        return kUnreadable;
    }

    World world;
    ComparedDocument sides[2];
    // A is loaded before B, and the loop stops at the first side without a document. So when both
    // sides fail, only A's error is printed.
    for (int i = 0; i < 2; ++i) {
        sides[i] = loadComparedDocument(world.documents, files[i].toStdString());
        if (!sides[i].document) {
            failWith("cannot compare: " + sides[i].error);
            return kUnreadable;
        }
    }
    // Both documents are compared under world.session.band, so one band setting reads both sides.
    const auto differences = documentDifferences(*sides[0].document, *sides[1].document, world.session.band);
    for (const Difference& d : differences) std::printf("%s\n", d.line().c_str());
    // The count printed is never checked; only whether any difference exists decides the status.
    return differences.empty() ? 0 : 1;
}

}  // namespace tovel::cli
