#pragma once
// A fresh program world per test: a temporary installation (program folder
// with language files and templates, installation root with mysetup.ini), a
// settings store of its own, and a scripted prompt.
#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/frm_main.h"
#include "app/program.h"
#include "support/scripted_prompt.h"

class QWidget;

namespace tovel::testing {

// A scripted prompt that also keeps the titles questions carry (empty: the application title).
class RecordingPrompt : public ScriptedPrompt {
public:
    std::vector<std::string> titles;
    Answer ask(const Question& question) override {
        titles.push_back(question.title);
        return ScriptedPrompt::ask(question);
    }
};

// Language files whose texts name their id: "E9006" in english.ini, "C9006" in chinese.ini.
std::string englishText(int id);
std::string chineseText(int id);

// Runs check on the first modal dialog that opens (after the current event
// loop turn), e.g. to pick an entry and press OK.
void whenModalOpens(std::function<void(QWidget* dialog)> check);

// Processes events until done() holds or milliseconds have passed.
bool waitFor(const std::function<bool()>& done, int milliseconds = 2000);

class UiWorld : public ::testing::Test {
protected:
    UiWorld();
    ~UiWorld() override;

    std::filesystem::path programFolder() const { return root_ / "bin"; }
    std::filesystem::path installationRoot() const { return root_; }
    std::filesystem::path documentPathOf(const std::string& name) const { return root_ / "docs" / name; }
    std::filesystem::path mySetup() const { return root_ / "language" / "mysetup.ini"; }
    std::string setupValue(const std::string& key) const;

    // Writes mysetup.ini with these keys of section "language".
    void writeSetup(const std::map<std::string, std::string>& keys);
    // Installs "VerMain.ini" so factory mode is on.
    void installFactoryAccess();

    // Builds the program (not started) with the options so far.
    Program& makeProgram();
    // Builds the program (not started) on an installed program folder with its
    // own language files, with no environment (the settings file picks the language).
    Program& makeInstalledProgram(const std::filesystem::path& installed, std::optional<bool> factoryMode);
    // Builds, starts and shows the main window.
    frmMain& startMain();

    QAction* findAction(const QString& name) const;
    QString panelText(int panel) const;  // status-bar panel 1..5

    RecordingPrompt prompt;
    std::map<std::string, std::string> environment{{"LANG", "en_US.UTF-8"}};
    QString organisation;
    // The user's configuration folder the program may keep mysetup.ini in; none by default.
    std::optional<std::filesystem::path> userConfigFolder;
    std::unique_ptr<Program> program;
    frmMain* main = nullptr;

private:
    QTemporaryDir folder_;
    std::filesystem::path root_;
};

}  // namespace tovel::testing
