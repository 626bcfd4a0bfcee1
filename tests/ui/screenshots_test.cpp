// tovel-cps --screenshots DIR, run as the program itself.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The result of one run of the program. exitCode stays -1 when the run timed out or did not end
// normally, and errors holds everything it wrote to stderr.
struct Outcome {
    int exitCode = -1;
    QString errors;
};

// Starts the staged tovel-cps binary with --screenshots FOLDER under the given environment and
// waits at most 60 seconds. A timeout returns an empty Outcome (exit code -1, no errors). A crash
// also gives -1 but keeps stderr.
Outcome runScreenshots(const QString& folder, const QProcessEnvironment& environment) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TOVEL_STAGED_PROGRAM_DIR "/tovel-cps"), {QStringLiteral("--screenshots"), folder});
    if (!program.waitForFinished(60000)) return {};
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardError())};
}

TEST(ScreenshotsTest, DrawsEveryShellWindowInBothLanguages) {
    QTemporaryDir folder;
    // The pictures folder does not exist yet, so the program itself has to create it.
    Outcome run = runScreenshots(folder.path() + "/pictures", QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    for (const char* language : {"en", "zh"}) {
        for (const char* window : {"frmSplash", "frmMain", "factory_frmMain", "factory_FrmToneTips", "frmAbout", "FrmSetLanguage",
                                   "FrmModelInfo", "mnuFile", "MessageBox_9006", "FrmOptFeatures",
                                   "factory_FrmOptFeatures", "FrmResetMode", "FrmEmbMsg", "FrmProgress",
                                   "FrmPassWord", "FrmRadioInfo", "FrmCHInfoEdit"}) {
            // Each window is expected as LANGUAGE_WINDOW.png, for example
            // pictures/zh_frmAbout.png. Two languages times 17 windows makes 34 files.
            const QString file = folder.path() + QStringLiteral("/pictures/%1_%2.png").arg(language, window);
            QImage picture(file);
            EXPECT_FALSE(picture.isNull()) << file.toStdString();
            // Requiring more than 50 pixels of width rejects an image that loads but is little
            // more than a sliver.
            EXPECT_GT(picture.width(), 50) << file.toStdString();
        }
    }
}

TEST(ScreenshotsTest, RefusesWithoutASimplifiedChineseFont) {
    QTemporaryDir folder;
    const QString config = folder.path() + "/fonts.conf";
    // FONTCONFIG_FILE points at a configuration that names only a cache folder and no font
    // folders, so the program finds no fonts.
    std::ofstream(config.toStdString()) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>"
                                        << folder.path().toStdString() << "/cache</cachedir></fontconfig>\n";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    Outcome run = runScreenshots(folder.path() + "/pictures", environment);
    // The refusal must exit with status 2, name the missing font on stderr and leave the pictures
    // folder uncreated.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains("no Simplified Chinese font")) << run.errors.toStdString();
    EXPECT_FALSE(QDir(folder.path() + "/pictures").exists());
}

}  // namespace
