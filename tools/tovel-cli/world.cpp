#include <QCoreApplication>

#include <cstdio>
#include <iostream>

#include "cli.h"

namespace tovel::cli {

namespace {
std::filesystem::path ProgramFolder() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}
}  // namespace

Answer TerminalPrompt::ask(const Question& q) {
    shownIds.push_back(q.textId);
    // Without installed language files a message has no words; the verb's own
    // error line then says what happened.
    if (q.text.empty() && q.buttons == Buttons::Ok) return Answer::Ok;
    std::string text = q.text.empty() ? "message " + std::to_string(q.textId) : q.text;
    for (auto pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n")) text.replace(pos, 2, "\n");
    std::fprintf(stderr, "tovel-cli: %s\n", text.c_str());
    switch (q.buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::No;
        default: return Answer::Cancel;
    }
}

std::optional<std::string> TerminalPrompt::askText(const TextRequest&) { return std::nullopt; }

World::World()
    : programFolder(ProgramFolder()),
      installationRoot(programFolder.has_parent_path() ? programFolder.parent_path() : programFolder),
      texts(programFolder / "language", "english.ini"),
      versions(VersionRules::Load(installationRoot / "Version.ini")),
      messages(prompt, texts.lookup()),
      documents{session, messages, versions, programFolder} {
    session.working.record.dataVersion = kDataVersion;
}

const std::vector<Verb>& Verbs() {
    static const std::vector<Verb> verbs{
        {"new", "write a new document: tovel-cli new --out FILE.dat", RunNew},
        {"dump", "print a document and its channels as JSON: tovel-cli dump FILE.dat", RunDump},
    };
    return verbs;
}

int Fail(const std::string& text) {
    std::fprintf(stderr, "tovel-cli: %s\n", text.c_str());
    return 1;
}

}  // namespace tovel::cli
