// tovel-cli: documents and radio transfers from the command line.
#include <QCoreApplication>

#include <cstdio>

#include "cli.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tovel-cli");
    QCoreApplication::setApplicationVersion(TOVEL_VERSION);
    QStringList args = QCoreApplication::arguments();
    const auto& verbs = tovel::cli::allVerbs();
    // Prints the verb table to the stream it is given: stderr when usage goes with an error,
    // stdout when the user asked for it.
    auto usage = [&](FILE* to) {
        std::fprintf(to, "usage: tovel-cli <verb> [options]\n       tovel-cli --help | --version\n\nverbs:\n");
        for (const auto& v : verbs) std::fprintf(to, "  %-8s %s\n", v.name, v.summary);
        std::fprintf(to, "\n'tovel-cli <verb> --help' describes a verb's options.\n");
    };
    // No verb at all is an error (status 2, usage on stderr). --help or -h is a request (status 0,
    // usage on stdout).
    if (args.size() < 2 || args[1] == "--help" || args[1] == "-h") {
        usage(args.size() < 2 ? stderr : stdout);
        return args.size() < 2 ? 2 : 0;
    }
    if (args[1] == "--version" || args[1] == "-v") {
        std::printf("tovel-cli %s\n", TOVEL_VERSION);
        return 0;
    }
    // Any other leading dash is refused, because options belong after the verb.
    if (args[1].startsWith('-')) {
        std::fprintf(stderr, "tovel-cli: unknown option '%s'. Try tovel-cli --help.\n", qPrintable(args[1]));
        return 2;
    }
    // Verb names must match exactly. The verb receives the arguments without the verb itself, so
    // "tovel-cli dump --help" reaches runDump as the program name followed by "--help".
    for (const auto& v : verbs)
        if (args[1] == QLatin1String(v.name)) {
            QStringList rest = args;
            rest.removeAt(1);  // keep the program name first, as QCommandLineParser expects
            return v.run(rest);
        }
    // An unknown verb gets status 2, followed by the full usage.
    std::fprintf(stderr, "tovel-cli: unknown verb '%s'\n\n", qPrintable(args[1]));
    usage(stderr);
    return 2;
}
