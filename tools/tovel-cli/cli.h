#pragma once
// Shared pieces of the command-line verbs: the prompt that writes messages to
// stderr, the installation tree beside the program, and the verb table.
#include <QCommandLineParser>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/language.h"
#include "base/text_code_page.h"
#include "base/prompt.h"
#include "document/document_files.h"
#include "document/model.h"
#include "document/session.h"

namespace tovel::cli {

// Messages go to stderr; questions take the answer that changes nothing
// (No / Cancel). Text is asked on the terminal when stdin is one, and refused
// otherwise.
class TerminalPrompt : public Prompt {
public:
    Answer ask(const Question& q) override;
    std::optional<std::string> chooseFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> askText(const TextRequest& request) override;

    // Everything written to stderr so far, to keep a reason from being said twice.
    const std::string& shown() const { return shown_; }

private:
    std::string shown_;
};

// Reads one line from the terminal on stdin, without echo when secret; nothing
// when stdin is no terminal or the input ended.
std::optional<std::string> readFromTerminal(const std::string& question, bool secret);

// The program's world for one command: folders, texts, version rules, a document session.
struct World {
    std::filesystem::path programFolder;
    std::filesystem::path installationRoot;
    LanguageTable texts;
    VersionRules versions;
    TerminalPrompt prompt;
    Messenger messages;
    DocumentSession session;
    DocumentContext documents;

    World();
    World(const World&) = delete;
};

// One verb: its name, a line of help and its entry point (arguments after the verb).
struct Verb {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& arguments);
};
const std::vector<Verb>& allVerbs();

int runNew(const QStringList& arguments);
int runDump(const QStringList& arguments);
int runList(const QStringList& arguments);
int runRead(const QStringList& arguments);
int runWrite(const QStringList& arguments);
int runInfo(const QStringList& arguments);
int runEncode(const QStringList& arguments);
int runDecode(const QStringList& arguments);
int runTones(const QStringList& arguments);
int runBackups(const QStringList& arguments);
int runDiff(const QStringList& arguments);
int runExportCsv(const QStringList& arguments);
int runImportCsv(const QStringList& arguments);

// Where the programs keep their memory backups: the desktop program's data
// folder (QStandardPaths::AppDataLocation of tovel-cps) with "backups" added,
// so both keep one history.
std::filesystem::path backupFolder();

// -h, --help of every verb. processArguments reads the arguments (a wrong
// option ends the program with one line on stderr and status 2) and, for --help, prints the verb's
// help, "tovel-cli VERB [options] ...", with only the verb's own options, and
// ends the program.
void addHelpOption(QCommandLineParser& parser);
void processArguments(QCommandLineParser& parser, const QStringList& arguments, const char* verb);

// --out FILE.dat and --force of the verbs that write a document.
void addOutputOptions(QCommandLineParser& parser);
// The document file a verb writes: --out, with ".dat" added when the name has
// no such extension, so the pair is always NAME.dat and NAME.fre. error tells
// why nothing may be written: --out missing, a name ending in "fre", a missing
// folder, or a document (either file of the pair) that exists while --force
// is not given.
struct OutputDocument {
    std::string path;
    std::string error;
};
OutputDocument outputDocument(const QCommandLineParser& parser, const char* verb);

// --encoding of the verbs that show the radio's or a document's texts.
void addEncodingOption(QCommandLineParser& parser);
// The code page those texts are shown in: --encoding, else "[text] codepage"
// of mysetup.ini, else the language's (GBK for Chinese, Windows-1252 for
// English). Nothing, with the reason in error, when --encoding names no code page.
std::optional<TextCodePage> textCodePageOption(const QCommandLineParser& parser, const World& world, std::string& error);

// The settings file whose [ports] section numbers the serial devices: the
// user's own copy (~/.config/tovel-cps/mysetup.ini) when the installation root
// cannot be written and the desktop program has made one, else the installed one.
std::filesystem::path settingsFile(const World& world);

// "tovel-cli: <text>" on stderr; returns the exit status for a failure.
int failWith(const std::string& text);
// The failure of a file step ("cannot read the document", reason naming the
// file): when a message already showed the reason, nothing more is said;
// otherwise "tovel-cli: <what>: <reason>".
int failWithFile(const World& world, const std::string& what, const std::string& reason);

}  // namespace tovel::cli
