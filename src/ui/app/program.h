#pragma once
// The program's world: the process-wide state that start-up prepares and
// every window reads (settings, language table, version rules, the document
// session, the channel store, the document commands, the prompt), the main
// window once it is loaded, and the catalogue of windows and commands that the
// later parts of the program connect to the main window. Nothing of this is
// global: a test builds a fresh Program of its own.
#include <QObject>
#include <QString>
#include <QTranslator>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/language.h"
#include "base/prompt.h"
#include "app/startup.h"
#include "app/user_settings.h"
#include "channels/channel_store.h"
#include "document/document_commands.h"
#include "document/model.h"
#include "document/session.h"

class QWidget;

namespace tovel {

class frmMain;

struct ProgramOptions {
    std::filesystem::path programFolder;  // language/, Init/, PIC/, VerMain.ini
    // Holds language/mysetup.ini and Version.ini; the parent of the program
    // folder when not given.
    std::optional<std::filesystem::path> installationRoot;
    Environment environment = processEnvironment();
    // The user's configuration folder: mysetup.ini is kept there when the
    // installation root cannot be written. Without it the installed file is
    // always used.
    std::optional<std::filesystem::path> userConfigFolder;
    // The per-user settings store lives under this organisation and the
    // application title.
    QString settingsOrganisation = QStringLiteral("Tovel");
    // Messages and questions; message boxes when null.
    Prompt* prompt = nullptr;
    // Factory mode regardless of VerMain.ini (screenshots); VerMain.ini decides when empty.
    std::optional<bool> factoryMode;
    // Where reads and writes keep the radio's memory image; the per-user data
    // folder's "backups" when not given.
    std::optional<std::filesystem::path> backupFolder;
};

// Creates a child window (not shown); main is its main window.
using WindowFactory = std::function<QWidget*(frmMain& main)>;
// Runs a command of the main window.
using CommandHandler = std::function<void(frmMain& main)>;

class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(ProgramOptions options);
    ~Program() override;
    Program(const Program&) = delete;

    // Start-up up to the splash: version rules, language, settings files, the
    // first-run Initial Setup, the first document, the application title.
    // False when the program must end (the first run reached no radio).
    bool start();

    // The Initial Setup dialog of the first run. Until the serial part
    // connects its dialog, no radio ever answers.
    void setInitialSetup(InitialSetup setup) { initialSetup_ = std::move(setup); }

    // Loads and shows the main window (the splash hands over to it).
    frmMain& showMainWindow();
    // A document the main window opens once it is loaded (the file named on
    // the command line).
    void openAtStart(std::string path) { documentAtStart_ = std::move(path); }
    frmMain* mainWindow() const { return main_.get(); }

    Settings& settings() { return settings_; }
    LanguageTable& texts() { return texts_; }
    const VersionRules& versions() const { return versions_; }
    DocumentSession& session() { return session_; }
    Messenger& messages() { return messages_; }
    Prompt& prompt() { return *prompt_; }
    ChannelStore& channels() { return channels_; }
    DocumentContext& documents() { return documents_; }
    DocumentCommands& commands() { return commands_; }
    UserSettingsStore& userSettings();
    std::filesystem::path backupFolder() const;

    // The language text of id.
    QString text(int id) const;
    // Text 12000 when start-up ran; the per-user store is kept under it.
    QString applicationTitle() const { return applicationTitle_; }
    // The language table (and Qt's own dialogs) follow settings().languageFile
    // and the UI language after a language choice.
    void syncLanguageFile();

    // Windows and commands of the later parts. A menu entry, toolbar button or
    // tree node whose window or command is not registered is disabled.
    void registerWindow(const QString& windowName, WindowFactory factory);
    void registerCommand(const QString& commandName, CommandHandler handler);
    const WindowFactory* windowFactory(const QString& windowName) const;
    const CommandHandler* command(const QString& commandName) const;
    // Steps of the exit sequence after the save question (closing the serial port).
    void addExitStep(std::function<void()> step) { exitSteps_.push_back(std::move(step)); }
    void runExitSteps();

    // Parts of the program that live as long as it does (the radio link); they
    // go after the main window and before the state they use.
    template <class Part>
    Part* adoptPart(std::unique_ptr<Part> part) {
        Part* raw = part.get();
        parts_.push_back(std::move(part));
        return raw;
    }
    // The adopted part of that type, or null.
    template <class Part>
    Part* findPart() const {
        for (const auto& part : parts_)
            if (auto* found = dynamic_cast<Part*>(part.get())) return found;
        return nullptr;
    }

Q_SIGNALS:
    void catalogueChanged();
    // The user chose another code page for the radio's and the documents' texts.
    void textCodePageChanged();

private:
    ProgramOptions options_;
    std::unique_ptr<Prompt> ownPrompt_;
    Prompt* prompt_;
    Settings settings_;
    LanguageTable texts_;
    VersionRules versions_;
    DocumentSession session_;
    Messenger messages_;
    ChannelStore channels_;
    DocumentContext documents_;
    DocumentCommands commands_;
    InitialSetup initialSetup_;
    QString applicationTitle_;
    std::string documentAtStart_;
    std::unique_ptr<UserSettingsStore> userSettings_;
    std::map<QString, WindowFactory> windows_;
    std::map<QString, CommandHandler> commandHandlers_;
    std::vector<std::function<void()>> exitSteps_;
    QTranslator qtTranslator_;
    std::vector<std::unique_ptr<QObject>> parts_;
    std::unique_ptr<frmMain> main_;  // last: goes before the state it uses
};

// Connects the windows and commands of the later parts (channel grid,
// editors, radio link) to the program. Each part adds its registration here.
void connectParts(Program& program);

}  // namespace tovel
