// What the verbs share of their command lines: the help and the document they write.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli.h"

namespace tovel::cli {

void addHelpOption(QCommandLineParser& parser) {
    // Not QCommandLineParser::addHelpOption: that one also offers the toolkit's own options.
    parser.addOption({{"h", "help"}, "Shows this help."});
}

void processArguments(QCommandLineParser& parser, const QStringList& arguments, const char* verb) {
    if (!parser.parse(arguments)) {
        // Wrong options: one line and status 2, as for the programs' own options.
        std::fprintf(stderr, "tovel-cli %s: %s Try tovel-cli %s --help.\n", verb, qPrintable(parser.errorText()),
                     verb);
        std::exit(2);
    }
    if (!parser.isSet("help")) return;
    // The parser's first line names the program's path; the help names the verb instead.
    QString help = parser.helpText();
    const qsizetype options = help.indexOf(QLatin1String("[options]"));
    const qsizetype lineEnd = help.indexOf(QLatin1Char('\n'));
    if (options >= 0 && options < lineEnd) help.remove(0, options);
    help.prepend(QString("tovel-cli %1 ").arg(QLatin1String(verb)));
    help.insert(help.indexOf(QLatin1Char('\n')), QLatin1Char('\n'));
    std::fputs(qPrintable(help), stdout);
    std::exit(0);
}

void addOutputOptions(QCommandLineParser& parser) {
    parser.addOption({"out", "The document file to write, NAME.dat (\".dat\" is added when the name has no such "
                             "extension); its channel file NAME.fre goes beside it.",
                      "FILE.dat"});
    parser.addOption({"force", "Replace a document that exists already."});
}

OutputDocument outputDocument(const QCommandLineParser& parser, const char* verb) {
    const std::string name = verb;
    if (!parser.isSet("out")) return {{}, name + ": --out FILE.dat is required"};
    const std::string typed = parser.value("out").toStdString();
    if (typed.empty()) return {{}, name + ": --out needs a file name, FILE.dat"};
    if (auto problem = documentNameProblem(typed)) return {{}, *problem};
    OutputDocument out{withDocumentExtension(typed), {}};
    std::error_code ec;
    const auto folder = std::filesystem::absolute(out.path, ec).parent_path();
    if (!std::filesystem::is_directory(folder, ec))
        return {{}, name + ": there is no folder " + folder.string() + " for " + out.path};
    if (parser.isSet("force")) return out;
    for (const std::string& file : {out.path, channelFilePath(out.path)})
        if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found)
            return {{}, name + ": " + file + " exists already; nothing was written. Give --force to replace the "
                                               "document, or choose another name"};
    return out;
}

}  // namespace tovel::cli
