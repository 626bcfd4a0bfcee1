/*
 * Provides the command-line tool's shared surroundings: it locates the installation and builds
 * World from it, supplies a prompt that answers every question without waiting for a user, and
 * reads a line from the terminal with optional hidden echo. It also holds the verb table and
 * helpers for the backup and settings paths, the --encoding option and error lines. World reads
 * its language texts from the program folder and Version.ini from the installation root, then
 * hands the session, messages, versions and program folder to its documents member. TerminalPrompt
 * keeps a record of every text it prints, and failWithFile checks that record so a reason already
 * on screen is not printed twice.
 */
#include <QCoreApplication>
#include <QStandardPaths>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "app/install_layout.h"
#include "app/startup.h"
#include "app/text_code_page_choice.h"
#include "cli.h"

namespace tovel::cli {

namespace {
// The layout is derived from the folder that holds the running binary, so it does not depend on
// the working directory.
InstallLayout findInstallation() {
    return locateInstallation(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
}

// Where mysetup.ini and Version.ini are, found as the desktop program finds
// them: TOVEL_INSTALL_ROOT, else beside the program or its shared data.
std::filesystem::path findInstallationRoot() {
    // An unset variable and an empty one are treated alike, so TOVEL_INSTALL_ROOT= with no value
    // falls back to the located installation root.
    const QString root = qEnvironmentVariable("TOVEL_INSTALL_ROOT");
    return root.isEmpty() ? findInstallation().installationRoot : std::filesystem::path(root.toStdString());
}
}  // namespace

// Never waits for input: an Ok-only question gets Ok, a yes/no question gets No, and any other
// button set gets Cancel, so each question takes the choice that goes no further. The text is
// printed unless the question is an Ok-only one with empty text.
Answer TerminalPrompt::ask(const Question& q) {
    // Without installed language files a message has no words; the verb's own
    // error line then says what happened.
    if (!q.text.empty() || q.buttons != Buttons::Ok) {
        // When no text was loaded, the message number stands in, so textId 42 prints "message 42".
        std::string text = q.text.empty() ? "message " + std::to_string(q.textId) : q.text;
        // Each CRLF pair becomes a single newline. The search starts again from the beginning each
        // time, which still ends because every replacement removes one pair.
        for (auto pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n"))
            text.replace(pos, 2, "\n");
        std::fprintf(stderr, "tovel-cli: %s\n", text.c_str());
        // The record of printed text is what failWithFile searches to avoid repeating a reason.
        shown_ += text + "\n";
    }
    switch (q.buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
    }
}

std::optional<std::string> TerminalPrompt::askText(const TextRequest& request) {
    // The text is preferred over the title, and "Text" is the label when both are empty.
    std::string question = request.text.empty() ? request.title : request.text;
    return readFromTerminal(question.empty() ? "Text" : question, request.secret);
}

std::optional<std::string> readFromTerminal(const std::string& question, bool secret) {
    // Returns nullopt at once when standard input is not a terminal, so piped or scripted runs
    // never block on a question.
    if (!::isatty(STDIN_FILENO)) return std::nullopt;
    std::fprintf(stderr, "%s: ", question.c_str());
    std::fflush(stderr);
    termios saved{};
    // Echo is switched off only when the current settings could be read, because those saved
    // settings are what gets put back afterwards.
    const bool hide = secret && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hide) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // ECHONL still echoes the final newline, so the typed characters stay hidden but later
        // output starts on a fresh line.
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
    // The terminal settings are restored before the read result is checked, so a failed read or
    // end of input also leaves echo on.
    if (hide) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (!got) {
        // At end of input the user's line never got its newline, so one is written to keep
        // standard error tidy.
        std::fputc('\n', stderr);
        return std::nullopt;
    }
    // A trailing carriage return is dropped, so "abc\r" read from a CRLF source gives "abc".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// The program folder always comes from the located installation, while the installation root may
// come from the environment. Texts are read from the program folder's language folder with
// english.ini, and version rules from Version.ini under the root.
World::World()
    : programFolder(findInstallation().programFolder),
      installationRoot(findInstallationRoot()),
      texts(programFolder / "language", "english.ini"),
      versions(VersionRules::loadFrom(installationRoot / "Version.ini")),
      messages(prompt, texts.lookup()),
      documents{session, messages, versions, programFolder} {}

const std::vector<Verb>& allVerbs() {
    // This is a function-local static, built on the first call and shared afterwards. Each entry
    // holds the verb name, a one-line usage text and the function that runs it.
    static const std::vector<Verb> verbs{
        {"new", "write a new document: tovel-cli new --out FILE.dat [--force]", runNew},
        {"list", "list a document's channels, group by group: tovel-cli list FILE.dat [--json]", runList},
        {"dump", "print a document and its channels as raw records in JSON: tovel-cli dump FILE.dat", runDump},
        {"read", "read the radio into a document: tovel-cli read --port DEV --out FILE.dat [--force]", runRead},
        {"write", "write a document to the radio: tovel-cli write --port DEV --in FILE.dat", runWrite},
        {"info", "print the radio's service and sales information as JSON: tovel-cli info --port DEV", runInfo},
        {"encode", "a document as the radio's memory image: tovel-cli encode FILE.dat --image OUT.img", runEncode},
        {"decode", "a memory image as a document: tovel-cli decode IMAGE --out FILE.dat [--force]", runDecode},
        {"tones", "what a roger-beep pattern plays: tovel-cli tones FILE.dat --pattern N [--wav OUT.wav]", runTones},
        {"export-csv", "a document's channels as a CSV list: tovel-cli export-csv FILE.dat --out FILE.csv "
                       "[--format own|common]", runExportCsv},
        {"import-csv", "a CSV channel list into a document: tovel-cli import-csv FILE.csv --into FILE.dat",
         runImportCsv},
        {"backups", "list the memory images kept of reads and writes, newest first: tovel-cli backups", runBackups},
        {"diff", "the differences between two documents, images or backups: tovel-cli diff A B", runDiff},
    };
    return verbs;
}

std::filesystem::path backupFolder() {
    // The application name is switched to tovel-cps just long enough for AppDataLocation to
    // resolve to that program's data folder, and then put back. Backups therefore land in the same
    // place the desktop program uses.
    const QString own = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("tovel-cps"));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(own);
    return std::filesystem::path(data.toStdString()) / "backups";
}

std::filesystem::path settingsFile(const World& world) {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const std::filesystem::path userFolder =
        config.isEmpty() ? std::filesystem::path() : std::filesystem::path((config + "/tovel-cps").toStdString());
    return chooseSettingsFile(world.installationRoot / "language" / "mysetup.ini", userFolder, false).file;
}

void addEncodingOption(QCommandLineParser& parser) {
    parser.addOption({"encoding",
                      "The code page of the texts: gbk, cp1252, latin1 or utf-8 (default: [text] codepage in "
                      "mysetup.ini, else gbk when the language is Chinese, cp1252 otherwise).",
                      "NAME"});
}

std::optional<TextCodePage> textCodePageOption(const QCommandLineParser& parser, const World& world, std::string& error) {
    // Without --encoding, the code page comes from the settings file and the process environment.
    // With an unknown name, error is filled in and nullopt is returned.
    if (!parser.isSet("encoding"))
        return textCodePageForTools(settingsFile(world), processEnvironment());
    const std::string name = parser.value("encoding").toStdString();
    if (auto codePage = codePageNamed(name)) return codePage;
    error = "--encoding: \"" + name + "\" is no code page this program knows; give gbk, cp1252, latin1 or utf-8";
    return std::nullopt;
}

// Always returns 1, so a verb can end with return failWith(...) as its exit status.
int failWith(const std::string& text) {
    std::fprintf(stderr, "tovel-cli: %s\n", text.c_str());
    return 1;
}

int failWithFile(const World& world, const std::string& what, const std::string& reason) {
    // If the prompt has already printed the reason, nothing more is written, but the status is
    // still 1. When the reason is empty, only the "what" text is printed.
    if (!reason.empty() && world.prompt.shown().find(reason) != std::string::npos) return 1;
    return failWith(reason.empty() ? what : what + ": " + reason);
}

}  // namespace tovel::cli
