/*
 * Builds the program's state and runs start-up. The constructor wires the prompt, settings,
 * language table, messenger, channel store and document context to one another, in the order the
 * members are declared. start() then loads the version rules, settles the settings file and
 * language, may run the first-run setup, creates the first document and fixes the application
 * title. The main window and the per-user settings store are created on first use. Windows and
 * commands are kept in maps keyed by name, and every registration emits catalogueChanged.
 */
#include "program.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

#include "app/install_layout.h"
#include "base/text_ids.h"
#include "document/document_files.h"
#include "frm_main.h"
#include "message_box_prompt.h"
#include "qt_user_settings.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// The name the per-user store is kept under when the language table has no title.
constexpr const char* kFallbackTitle = "Tovel CPS";

// A given installation root replaces the one setFolders derived. With a user configuration folder,
// chooseSettingsFile picks between the installed file and one in that folder; a file other than
// the installed one is recorded as the user's, along with whether it can be written.
Settings foldersOf(const ProgramOptions& options) {
    Settings settings;
    setFolders(settings, options.programFolder);
    if (options.installationRoot) settings.installationRoot = *options.installationRoot;
    if (options.userConfigFolder) {
        const SettingsFileChoice choice =
            chooseSettingsFile(settings.installedSettingsFile(), *options.userConfigFolder, true);
        if (choice.file != settings.installedSettingsFile()) settings.userSettingsFile = choice.file;
        settings.settingsWritable = choice.writable;
    }
    return settings;
}

}  // namespace

// Members are built in declaration order, so prompt_ and settings_ exist before texts_, messages_
// and the others that take them. An own MessageBoxPrompt is made only when no prompt was given,
// and its title callback reads text() only when a box opens.
Program::Program(ProgramOptions options)
    : options_(std::move(options)),
      ownPrompt_(options_.prompt ? nullptr
                                 : std::make_unique<MessageBoxPrompt>([this] { return text(text_id::kAppTitle); })),
      prompt_(options_.prompt ? options_.prompt : ownPrompt_.get()),
      settings_(foldersOf(options_)),
      texts_(settings_.languageFolder(), settings_.languageFile),
      versions_(VersionRules::ownOnly()),
      messages_(*prompt_, texts_.lookup()),
      channels_(session_, messages_),
      documents_{session_, messages_, versions_, settings_.programFolder},
      commands_(documents_) {}

// The main window goes first, while the state it uses still exists.
Program::~Program() { main_.reset(); }

bool Program::start() {
    // Version management: the versions we accept besides our own.
    versions_ = VersionRules::loadFrom(settings_.versionFile());
    session_.initialSettings = false;
    // The factoryMode option, when given, overrides what the program folder says.
    settings_.factoryMode = options_.factoryMode.value_or(readFactoryMode(settings_.programFolder));

    if (!settings_.settingsWritable) {
        // Said once, in the language of the locale: nothing chosen from here on is kept.
        texts_.setFileName(languageFromEnvironment(options_.environment).languageFile);
        std::string message = messages_.text(text_id::kSettingsNotWritable);
        const std::string file = settings_.mySetupFile().string();
        // Only the first "%1" becomes the settings file path; a text without one is shown as it
        // is.
        if (auto at = message.find("%1"); at != std::string::npos) message.replace(at, 2, file);
        messages_.showComposed(text_id::kSettingsNotWritable, message, Buttons::Ok, Icon::Warning);
    }

    auto initialSetup = [this](Settings& settings) {
        // The dialog's instructions come from the language of the locale.
        texts_.setFileName(settings.languageFile);
        // Without an Initial Setup callback, setup reports false.
        return initialSetup_ ? initialSetup_(settings) : false;
    };
    // A failed start-up returns before any document is created.
    if (!prepareStartupSettings(settings_, options_.environment, initialSetup)) return false;
    syncLanguageFile();

    createNewDocument(documents_);

    applicationTitle_ = text(text_id::kAppTitle);
    // An empty title from the language table falls back to the fixed name.
    if (applicationTitle_.isEmpty()) applicationTitle_ = QString::fromLatin1(kFallbackTitle);
    settings_.useOffset = true;
    channels_.setUseOffset(true);
    return true;
}

void Program::syncLanguageFile() {
    texts_.setFileName(settings_.languageFile);
    // Qt's own dialogs (file dialogs, standard buttons) in the same language.
    if (!qtTranslator_.isEmpty()) QCoreApplication::removeTranslator(&qtTranslator_);
    // Qt's translation is installed only for the Chinese UI language; for any other language Qt's
    // dialogs keep their built-in texts.
    if (settings_.uiLanguage == kChinese &&
        qtTranslator_.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator_);
}

frmMain& Program::showMainWindow() {
    // The window is created and loaded only once; later calls just show and raise it.
    if (!main_) {
        main_ = std::make_unique<frmMain>(*this);
        main_->load();
        // std::exchange empties the stored path, so the start document opens only once.
        if (!documentAtStart_.empty()) commands_.openNamed(std::exchange(documentAtStart_, {}));
    }
    main_->show();
    main_->raise();
    main_->activateWindow();
    return *main_;
}

UserSettingsStore& Program::userSettings() {
    if (!userSettings_) {
        // A title is needed even when start() has not set one, because the store is named by it.
        QString title = applicationTitle_.isEmpty() ? QString::fromLatin1(kFallbackTitle) : applicationTitle_;
        userSettings_ = std::make_unique<QtUserSettings>(options_.settingsOrganisation, title);
    }
    return *userSettings_;
}

std::filesystem::path Program::backupFolder() const {
    if (options_.backupFolder) return *options_.backupFolder;
    return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()) /
           "backups";
}

QString Program::text(int id) const { return LanguageText(texts_, id); }

void Program::registerWindow(const QString& windowName, WindowFactory factory) {
    // Registering under the same name again replaces the earlier entry.
    windows_[windowName] = std::move(factory);
    Q_EMIT catalogueChanged();
}

void Program::registerCommand(const QString& commandName, CommandHandler handler) {
    commandHandlers_[commandName] = std::move(handler);
    Q_EMIT catalogueChanged();
}

const WindowFactory* Program::windowFactory(const QString& windowName) const {
    auto it = windows_.find(windowName);
    // A registered but empty function counts as missing, so its entry stays disabled.
    return it == windows_.end() || !it->second ? nullptr : &it->second;
}

const CommandHandler* Program::command(const QString& commandName) const {
    auto it = commandHandlers_.find(commandName);
    return it == commandHandlers_.end() || !it->second ? nullptr : &it->second;
}

void Program::runExitSteps() {
    // Steps run in the order they were added.
    for (auto& step : exitSteps_) step();
}

}  // namespace tovel
