// tovel-cli export-csv FILE.dat --out FILE.csv: the channels as a channel list.
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

#include "channels/channel_csv.h"
#include "cli.h"

namespace tovel::cli {

// All option checks, including the existing-file check, run before the document is opened. A
// refused command line therefore reads nothing.
int runExportCsv(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes the channels of a document as a channel list (CSV), ascending by channel number.");
    addHelpOption(parser);
    parser.addPositionalArgument("file", "The document file (.dat).");
    parser.addOption({"out", "The channel list to write (.csv).", "FILE.csv"});
    parser.addOption({"format",
                      "own (default): every field of each channel, read back exactly; common: the column set of "
                      "the amateur programming tools (Location,Name,Frequency,...).",
                      "own|common", "own"});
    parser.addOption({"force", "Replace FILE.csv when it exists."});
    processArguments(parser, arguments, "export-csv");
    if (parser.positionalArguments().size() != 1) return failWith("export-csv: name one document file");
    // An empty --out value is refused the same way as a missing one.
    if (!parser.isSet("out") || parser.value("out").isEmpty())
        return failWith("export-csv: --out FILE.csv is required");
    const QString format = parser.value("format");
    // Any value other than own or common is refused, with no fallback to the default.
    if (format != QLatin1String("own") && format != QLatin1String("common"))
        return failWith("export-csv: --format is own or common, not " + format.toStdString());
    const QString out = parser.value("out");
    // Without --force, an existing file stops the run before the document is read and before any
    // file is touched.
    if (QFileInfo::exists(out) && !parser.isSet("force"))
        return failWith("export-csv: " + out.toStdString() +
                        " exists already; nothing was written. Give --force to replace it, or choose another name");

    World world;
    const std::string path = parser.positionalArguments().front().toStdString();
    if (auto outcome = openDocumentFile(world.documents, path); !outcome)
        return failWith("cannot read the document: " + outcome.reason);
    // The format is known here to be own or common, so anything that is not own selects
    // CsvFormat::Common.
    const std::string csv = channelsToCsv(world.session.working,
                                          format == QLatin1String("own") ? CsvFormat::Own : CsvFormat::Common,
                                          world.session.band);
    // QSaveFile writes to a temporary file and replaces out only on commit. If any step fails, an
    // existing file keeps its old contents.
    QSaveFile file(out);
    // The || chain stops at the first failing step, so errorString describes the step that failed:
    // open, write or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), static_cast<qint64>(csv.size())) < 0 ||
        !file.commit())
        return failWith("cannot write " + out.toStdString() + ": " + file.errorString().toStdString());
    // The count reported is that of the whole working document.
    std::fprintf(stderr, "wrote %d channels to %s\n", world.session.working.count(), qPrintable(out));
    return 0;
}

}  // namespace tovel::cli
