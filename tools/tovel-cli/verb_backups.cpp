// tovel-cli backups: the memory images kept of the radio reads and writes.
#include <QCommandLineParser>

#include <cstdio>

#include "cli.h"
#include "link/memory_backups.h"

namespace tovel::cli {

// Prints each kept backup as one line on stdout in the order list() returns. An empty list gets a
// note on stderr and still exits 0.
int runBackups(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Lists the memory images kept of every successful read and write, newest first: UTC time,\n"
        "operation, the radio's model and the file. Each file holds the radio's 11264 bytes;\n"
        "'tovel-cli decode FILE --out copy.dat' makes a document of one. The newest 100 are kept.");
    addHelpOption(parser);
    processArguments(parser, arguments, "backups");
    // Any positional argument is refused, since the verb only lists.
    if (!parser.positionalArguments().isEmpty()) return failWith("backups: takes no arguments");

    // The folder is the same backupFolder() that Transfer::keepBackup writes into.
    const MemoryBackups backups(backupFolder());
    const auto list = backups.list();
    if (list.empty()) {
        std::fprintf(stderr, "tovel-cli: no backups in %s yet\n", backups.folder().c_str());
        return 0;
    }
    for (const MemoryBackup& b : list)
        std::printf("%s  %-5s  %-7s  %s\n", b.time.c_str(), backupOperationName(b.operation), b.model.c_str(),
                    b.path.c_str());
    return 0;
}

}  // namespace tovel::cli
