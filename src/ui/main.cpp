// tovel-cps: the desktop programming software for the Tovel radio.
//
//   tovel-cps [FILE.dat]           start the program, opening FILE.dat if given
//   tovel-cps --install-root DIR   take mysetup.ini and Version.ini from DIR
//                                  (also TOVEL_INSTALL_ROOT)
//   tovel-cps --screenshots DIR    draw every window of the shell into DIR
//   tovel-cps --help | --version
#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "app/frm_splash.h"
#include "app/install_layout.h"
#include "app/program.h"
#include "app/screenshots.h"

namespace {

constexpr int kUsageError = 2;

// Options Qt itself reads from the command line (QGuiApplication); they are
// accepted here and left to Qt.
const char* const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                       "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                       "style", "stylesheet", "display", "geometry"};
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption installRoot{"install-root", "Take mysetup.ini and Version.ini from DIR "
                                                   "(also the environment variable TOVEL_INSTALL_ROOT).", "DIR"};
    QCommandLineOption screenshots{"screenshots", "Draw every window into DIR as PNG pictures and end.", "DIR"};
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    CommandLine() {
        parser.setApplicationDescription("Programming software for the Tovel 10-metre/CB radio.");
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(installRoot);
        parser.addOption(screenshots);
        parser.addPositionalArgument("FILE.dat", "A document to open at start.", "[FILE.dat]");
        for (const char* name : kQtValueOptions) {
            QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        for (const char* name : kQtFlagOptions) {
            QCommandLineOption option(QString::fromLatin1(name));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }
};

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The user's configuration folder of the desktop program and the command line
// alike (~/.config/tovel-cps).
std::filesystem::path userConfigFolder() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tovel-cps").toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("tovel-cps"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOVEL_VERSION));
    CommandLine line;
    // Read before any window system is needed: help, version and wrong
    // options work without a display.
    if (!line.parser.parse(argumentsOf(argc, argv))) {
        std::fprintf(stderr, "tovel-cps: %s Try tovel-cps --help.\n", qPrintable(line.parser.errorText()));
        return kUsageError;
    }
    if (line.parser.isSet(QStringLiteral("help-all"))) {
        QCoreApplication core(argc, argv);
        line.parser.process(core);  // prints the help with Qt's own options and ends the program
    }
    if (line.parser.isSet(line.help)) {
        const QCoreApplication core(argc, argv);  // the help names the program; no window system needed
        std::fputs(qPrintable(line.parser.helpText()), stdout);
        return 0;
    }
    if (line.parser.isSet(line.version)) {
        std::printf("tovel-cps %s\n", TOVEL_VERSION);
        return 0;
    }
    const QStringList files = line.parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "tovel-cps: give at most one document. Try tovel-cps --help.\n");
        return kUsageError;
    }

    const bool screenshots = line.parser.isSet(line.screenshots);
    if (screenshots && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path binaryFolder = QCoreApplication::applicationDirPath().toStdString();
    const tovel::InstallLayout layout = tovel::locateInstallation(binaryFolder);

    if (screenshots) return tovel::runScreenshots(line.parser.value(line.screenshots), layout.programFolder);

    tovel::ProgramOptions options;
    options.programFolder = layout.programFolder;
    options.installationRoot = layout.installationRoot;
    QString root = line.parser.value(line.installRoot);
    if (root.isEmpty()) root = qEnvironmentVariable("TOVEL_INSTALL_ROOT");
    if (!root.isEmpty()) options.installationRoot = root.toStdString();
    options.userConfigFolder = userConfigFolder();

    tovel::Program program(std::move(options));
    tovel::connectParts(program);
    if (!program.start()) return 0;  // the first run reached no radio
    if (!files.isEmpty()) program.openAtStart(files.first().toStdString());
    auto* splash = new tovel::frmSplash(program);
    splash->show();
    return app.exec();
}
