/*
 * Builds a private world under a temporary folder for each UI test: language files in which every
 * text names its id, a mysetup.ini under root/language, and a docs folder. makeProgram and
 * makeInstalledProgram then create a Program wired to that tree, to a unique settings organisation
 * and to the recording prompt. makeProgram also passes the test's environment map. startMain
 * builds the program if needed, starts it and shows its main window; findAction and panelText look
 * inside that window. waitFor and whenModalOpens drive the Qt event loop by polling every 10 ms.
 */
#include "ui_world.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <fstream>

#include "base/ini.h"
#include "base/language.h"

namespace tovel::testing {
namespace {

// Every id the shell's windows and messages use, by range.
constexpr std::pair<int, int> kIdRanges[] = {{9000, 9299},   {10000, 10710}, {11000, 11010}, {12000, 12020},
                                             {13000, 13010}, {21000, 21020}, {23000, 23010}, {23100, 23110},
                                             {24000, 24010}};

// Writes a line for every id in kIdRanges with text(id) as its value. A new [section] header is
// written whenever languageSection changes from the previous id, so a run of adjacent ids shares
// one header.
void writeLanguageFile(const std::filesystem::path& file, const std::function<std::string(int)>& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    std::string section;
    for (auto [first, last] : kIdRanges)
        for (int id = first; id <= last; ++id) {
            if (languageSection(id) != section) {
                section = languageSection(id);
                out << "[" << section << "]\n";
            }
            out << id << "=" << text(id) << "\n";
        }
}

}  // namespace

std::string englishText(int id) { return "E" + std::to_string(id); }
std::string chineseText(int id) { return "C" + std::to_string(id); }

void whenModalOpens(std::function<void(QWidget*)> check) {
    // The timer lives on the heap and deletes itself only once a modal widget is found. Until then
    // it keeps polling every 10 ms.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, check] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        // The timer stops before check runs, so a check that opens its own modal loop is not
        // called again by the next tick.
        poll->stop();
        poll->deleteLater();
        check(dialog);
    });
    poll->start();
}

bool waitFor(const std::function<bool()>& done, int milliseconds) {
    // Tests the condition every 10 ms while events are processed. With 2000 ms that is up to 200
    // checks, plus a final one after the last wait, so a condition met during that wait still
    // counts.
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (done()) return true;
        QTest::qWait(10);
    }
    return done();
}

UiWorld::UiWorld() : root_(folder_.path().toStdString()) {
    // A random organisation gives each test its own QSettings store, so one test's saved values
    // never reach another.
    organisation = "tovel-ui-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    writeLanguageFile(programFolder() / "language" / "english.ini", englishText);
    writeLanguageFile(programFolder() / "language" / "chinese.ini", chineseText);
    writeSetup({{"IsFirstRun", "0"}, {"comPort", "3"}, {"CurrentLanguage", "1"}});
    std::filesystem::create_directories(root_ / "docs");
}

UiWorld::~UiWorld() {
    // The program is released before its settings store is deleted.
    program.reset();
    // The settings store of this test lives in a folder named after its organisation.
    QFileInfo store(QSettings(QSettings::IniFormat, QSettings::UserScope, organisation, "x").fileName());
    // The folder is removed only when it is named after the organisation, so a store path outside
    // such a folder never deletes a shared directory.
    if (store.dir().dirName() == organisation) QDir(store.absolutePath()).removeRecursively();
}

std::string UiWorld::setupValue(const std::string& key) const {
    // The "<missing>" default lets tests tell an absent key from an empty value.
    return readProfileString(mySetup(), "language", key, "<missing>");
}

void UiWorld::writeSetup(const std::map<std::string, std::string>& keys) {
    std::filesystem::create_directories(mySetup().parent_path());
    // The file is truncated, so keys that are not passed are gone, including those of the default
    // setup.
    std::ofstream out(mySetup(), std::ios::trunc);
    out << "[language]\n";
    for (const auto& [key, value] : keys) out << key << "=" << value << "\n";
}

void UiWorld::installFactoryAccess() {
    std::ofstream(programFolder() / "VerMain.ini") << kFactoryAccessString << "\n";
}

Program& UiWorld::makeProgram() {
    ProgramOptions options;
    options.programFolder = programFolder();
    options.installationRoot = installationRoot();
    // The locale comes from the test's environment map, not from the real process environment.
    options.environment = environmentFromMap(environment);
    options.settingsOrganisation = organisation;
    options.prompt = &prompt;
    options.backupFolder = root_ / "backups";
    options.userConfigFolder = userConfigFolder;
    program = std::make_unique<Program>(std::move(options));
    return *program;
}

// Unlike makeProgram, this sets no backup folder and no user config folder, and passes an empty
// environment.
Program& UiWorld::makeInstalledProgram(const std::filesystem::path& installed, std::optional<bool> factoryMode) {
    ProgramOptions options;
    options.programFolder = installed;
    options.installationRoot = installationRoot();
    options.settingsOrganisation = organisation;
    options.prompt = &prompt;
    options.factoryMode = factoryMode;
    options.environment = environmentFromMap({});
    program = std::make_unique<Program>(std::move(options));
    return *program;
}

frmMain& UiWorld::startMain() {
    if (!program) makeProgram();
    EXPECT_TRUE(program->start());
    main = &program->showMainWindow();
    // Processes the events queued by showing the window before tests inspect it.
    QApplication::processEvents();
    return *main;
}

QAction* UiWorld::findAction(const QString& name) const {
    auto* action = main->findChild<QAction*>(name);
    // The check records a failure but still returns the pointer, which may be null.
    EXPECT_NE(action, nullptr) << name.toStdString();
    return action;
}

QString UiWorld::panelText(int panel) const {
    auto* label = main->findChild<QLabel*>(QStringLiteral("Panels_%1").arg(panel));
    // "<no panel>" makes a missing label fail any text comparison.
    return label ? label->text() : QStringLiteral("<no panel>");
}

}  // namespace tovel::testing
