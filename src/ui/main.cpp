// tovel-cps: the desktop programming software for the Tovel radio.
//
//   tovel-cps                      start the program
//   tovel-cps --install-root DIR   take mysetup.ini and Version.ini from DIR
//                                  (also TOVEL_INSTALL_ROOT)
//   tovel-cps --screenshots DIR    draw every window of the shell into DIR
#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "app/frm_splash.h"
#include "app/program.h"
#include "app/screenshots.h"

namespace {

// The value after option in argv, or empty.
QString optionValue(int argc, char** argv, const char* option) {
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], option) == 0) return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

bool hasOption(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], option) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool screenshots = hasOption(argc, argv, "--screenshots");
    if (screenshots && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();

    if (screenshots) {
        QString folder = optionValue(argc, argv, "--screenshots");
        if (folder.isEmpty()) {
            std::fprintf(stderr, "tovel-cps: --screenshots needs a folder: tovel-cps --screenshots DIR\n");
            return 1;
        }
        return tovel::runScreenshots(folder, programFolder);
    }

    tovel::ProgramOptions options;
    options.programFolder = programFolder;
    QString root = optionValue(argc, argv, "--install-root");
    if (root.isEmpty()) root = qEnvironmentVariable("TOVEL_INSTALL_ROOT");
    if (!root.isEmpty()) options.installationRoot = root.toStdString();

    tovel::Program program(std::move(options));
    tovel::connectParts(program);
    if (!program.start()) return 0;  // the first run reached no radio
    auto* splash = new tovel::frmSplash(program);
    splash->show();
    return app.exec();
}
