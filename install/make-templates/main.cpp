// Writes the templates a new document starts from into the folder given:
//   KORVE_1_NEW.dat/.fre  for New (and at start-up),
//   KORVE_1.dat/.fre      for Initialise settings, and the settings any other
//                         band of the KORVE family starts from.
// Both hold the same document: the defaults with the country plans in groups
// 0..2 and the VFO channel, so Initialise settings brings the plans back too.
//
//   tovel-make-templates <Init folder>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "base/prompt.h"
#include "document/document_files.h"
#include "template_document.h"

namespace {

// Writing a template asks nothing; a message it shows is a failure.
class NoQuestions : public tovel::Prompt {
public:
    tovel::Answer ask(const tovel::Question& q) override {
        std::fprintf(stderr, "tovel-make-templates: message %d\n", q.textId);
        return tovel::Answer::Cancel;
    }
    std::optional<std::string> chooseFile(const tovel::FileChoice&) override { return std::nullopt; }
    std::optional<std::string> askText(const tovel::TextRequest&) override { return std::nullopt; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovel-make-templates <Init folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "tovel-make-templates: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }

    tovel::DocumentSession session;
    if (std::string why = tovel::templates::fillTemplateDocument(session); !why.empty()) {
        std::fprintf(stderr, "tovel-make-templates: %s\n", why.c_str());
        return 1;
    }
    NoQuestions prompt;
    tovel::Messenger messages(prompt, nullptr);
    const tovel::VersionRules versions = tovel::VersionRules::ownOnly();
    tovel::DocumentContext ctx{session, messages, versions, folder};
    for (bool plain : {false, true}) {
        const fs::path path =
            folder / tovel::templateName(tovel::kModelFamily, tovel::BandCode(tovel::kBandText), plain);
        if (auto outcome = tovel::writeDocumentFile(ctx, path.string()); !outcome) {
            std::fprintf(stderr, "tovel-make-templates: %s: %s\n", path.c_str(), outcome.reason.c_str());
            return 1;
        }
    }
    return 0;
}
