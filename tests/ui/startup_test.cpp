// Start-up: the first run, the language kept in mysetup.ini, the splash.
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "app/frm_splash.h"
#include "base/ini.h"
#include "base/text_ids.h"
#include "document/document_files.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// Reads the whole file as one string, so a test can compare mysetup.ini byte for byte before and
// after a run.
std::string fileContents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StartupTest : public UiWorld {};

TEST_F(StartupTest, FirstRunWithoutARadioEndsBeforeAnyWindowAndWritesNothing) {
    writeSetup({{"IsFirstRun", "1"}, {"comPort", "4"}, {"CurrentLanguage", "2"}});
    // This snapshot lets the test prove that a failed first run leaves mysetup.ini untouched.
    const std::string before = fileContents(mySetup());
    makeProgram();  // the Initial Setup stands in: no radio answers
    EXPECT_FALSE(program->start());
    EXPECT_EQ(program->mainWindow(), nullptr);
    EXPECT_EQ(fileContents(mySetup()), before);
    EXPECT_EQ(setupValue("IsFirstRun"), "1");
}

TEST_F(StartupTest, FirstRunThatReachesARadioGoesOnAndClearsTheFlag) {
    writeSetup({{"IsFirstRun", "1"}, {"comPort", "4"}});
    // The setup file has no CurrentLanguage here, so the locale decides the language. zh_CN must
    // bring in the Chinese texts and later store language number 2.
    environment = {{"LANG", "zh_CN.UTF-8"}};
    makeProgram();
    std::string languageDuringSetup;
    // The initial setup records which texts are loaded while it runs, sets port 7 and reports
    // success. start() must then save the port and clear IsFirstRun.
    program->setInitialSetup([&](Settings& settings) {
        languageDuringSetup = program->texts().text(text_id::kAppTitle);
        settings.comPort = 7;
        return true;
    });
    ASSERT_TRUE(program->start());
    EXPECT_EQ(languageDuringSetup, chineseText(text_id::kAppTitle)) << "the setup dialog speaks the locale's language";
    EXPECT_EQ(setupValue("IsFirstRun"), "0");
    EXPECT_EQ(setupValue("comPort"), "7");
    EXPECT_EQ(setupValue("CurrentLanguage"), "2");
    EXPECT_EQ(program->applicationTitle().toStdString(), chineseText(text_id::kAppTitle));
}

TEST_F(StartupTest, LanguageNumberWithoutAFileKeepsTheLocaleFileAndShowsNoSplashPicture) {
    struct Case {
        const char* locale;
        std::string title;
    };
    // Language number 3 has no language file, so each locale keeps its own file: en_GB reads
    // english.ini and zh_CN reads chinese.ini. The number 3 itself stays in memory and on disk.
    for (const Case& c :
         {Case{"en_GB.UTF-8", englishText(text_id::kAppTitle)}, Case{"zh_CN.UTF-8", chineseText(text_id::kAppTitle)}}) {
        SCOPED_TRACE(c.locale);
        writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", "3"}});
        environment = {{"LANG", c.locale}};
        makeProgram();
        ASSERT_TRUE(program->start());
        EXPECT_EQ(program->settings().uiLanguage, 3);
        EXPECT_EQ(program->text(text_id::kAppTitle).toStdString(), c.title);
        EXPECT_EQ(setupValue("CurrentLanguage"), "3");
        // A splash built under this unknown language number must show an empty logo.
        frmSplash splash(*program);
        auto* logo = splash.findChild<QLabel*>(QStringLiteral("picLogo"));
        ASSERT_NE(logo, nullptr);
        EXPECT_TRUE(logo->pixmap().isNull());
        splash.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    }
}

TEST_F(StartupTest, SplashHandsOverOnClickAtOnceAndOnlyOnce) {
    makeProgram();
    ASSERT_TRUE(program->start());
    auto* splash = new frmSplash(*program);
    splash->show();
    auto* timer = splash->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // The splash loads the main window after 2000 ms unless it is clicked first.
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_EQ(program->mainWindow(), nullptr);

    // A click on the logo loads and shows the main window at once and stops the timer. The check
    // after the short wait proves that no later timer tick replaces that window.
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("picLogo")), Qt::LeftButton);
    frmMain* main = program->mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(timer->isActive());
    // The splash has gone; the main window stays the one loaded by the click.
    QTest::qWait(50);
    EXPECT_EQ(program->mainWindow(), main);
}

TEST_F(StartupTest, SplashLoadsTheMainWindowAfterTwoSeconds) {
    makeProgram();
    ASSERT_TRUE(program->start());
    auto* splash = new frmSplash(*program);
    splash->show();
    // At 1.5 s, still under the 2 s interval, there is no main window yet. The test then allows up
    // to 2 more seconds for it to appear.
    QTest::qWait(1500);
    EXPECT_EQ(program->mainWindow(), nullptr);
    EXPECT_TRUE(waitFor([&] { return program->mainWindow() != nullptr; }, 2000));
}

// An installation root the user cannot write. The tests run as root, who may
// write any file: a regular file where the language/ folder should be stands for one.
class LockedTreeTest : public StartupTest {
protected:
    // The language folder is removed and a plain file is written under its name, so mysetup.ini
    // cannot be created under the installation root, even by root.
    LockedTreeTest() {
        std::filesystem::remove_all(mySetup().parent_path());
        std::ofstream(mySetup().parent_path()) << "no folder";
    }
    // The user's config folder lies inside the temporary tree, so no test touches a real home
    // folder.
    std::filesystem::path config() const { return installationRoot() / "home" / ".config" / "tovel-cps"; }
};

TEST_F(LockedTreeTest, TheFirstRunAndTheLanguageLandInTheUsersFolder) {
    userConfigFolder = config();
    environment = {{"LANG", "zh_CN.UTF-8"}};
    makeProgram();
    program->setInitialSetup([](Settings&) { return true; });
    ASSERT_TRUE(program->start());
    // With the user's folder writable, settings move there without any prompt. Under zh_CN the
    // stored language is 2, and nothing appears under the installation root.
    EXPECT_TRUE(prompt.shown.empty());
    const auto file = config() / "mysetup.ini";
    EXPECT_EQ(program->settings().mySetupFile(), file);
    EXPECT_EQ(readProfileString(file, "language", "CurrentLanguage", ""), "2");
    EXPECT_FALSE(std::filesystem::exists(mySetup()));
}

TEST_F(LockedTreeTest, SettingsThatCannotBeWrittenAreSaidOnceAndTheProgramGoesOn) {
    // A file named home blocks the user's config folder as well, so neither place can be written.
    // The program must prompt exactly once and keep the default English settings in memory.
    std::ofstream(installationRoot() / "home") << "a file where the home folder should be";
    userConfigFolder = config();
    makeProgram();
    ASSERT_TRUE(program->start());
    ASSERT_EQ(prompt.shown, std::vector<int>{text_id::kSettingsNotWritable});
    EXPECT_NE(prompt.texts[0].find("E9250"), std::string::npos);
    EXPECT_EQ(program->settings().uiLanguage, kEnglish) << "the values stay in memory";
    EXPECT_FALSE(std::filesystem::exists(mySetup()));
}

TEST_F(StartupTest, TheDocumentNamedAtStartIsOpenedOnceTheMainWindowIsUp) {
    // A first program writes a document for the later runs to open. main is then cleared, because
    // each case builds a new program.
    startMain();
    const std::string saved = documentPathOf("radio.dat").string();
    ASSERT_TRUE(writeDocumentFile(program->documents(), saved));
    main = nullptr;

    struct Case {
        std::string file;
        bool opens;
    };
    // An existing document becomes the session's document path. A missing one leaves the session
    // untitled and must produce a prompt.
    for (const Case& c : {Case{saved, true}, Case{documentPathOf("missing.dat").string(), false}}) {
        SCOPED_TRACE(c.file);
        prompt.shown.clear();
        makeProgram();
        // The file is named before start, and startMain then starts the program and shows the main
        // window.
        program->openAtStart(c.file);
        startMain();
        EXPECT_EQ(program->session().untitled, !c.opens);
        if (c.opens) EXPECT_EQ(program->session().documentPath, c.file);
        else EXPECT_FALSE(prompt.shown.empty()) << "a document that cannot be opened is said";
    }
}

}  // namespace
}  // namespace tovel::testing
