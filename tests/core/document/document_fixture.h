/*
 * Gives each document test a fresh temporary folder with an empty program subfolder, a scripted
 * prompt that records messages, version rules that accept only the program's own version, and a
 * fixed clock. A snapshot of the packed working and saved copies lets a test show that nothing
 * changed.
 */
#pragma once
// A document session in a temporary folder with a scripted prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "document/document_files.h"
#include "document/layout.h"
#include "support/file_bytes.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace tovel::testing {

class DocumentFixture : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path dir = folder.path();
    ScriptedPrompt prompt;
    Messenger messages{prompt, idText};
    VersionRules versions = VersionRules::ownOnly();
    DocumentSession session;
    // The clock always returns the same day, so the defaults depend on nothing outside the test.
    DocumentContext ctx{session, messages, versions, dir / "program",
                        [] { return CivilDate{2026, 12, 12}; }};

    void SetUp() override {
        std::filesystem::create_directories(dir / "program");
    }
    std::string documentPathOf(const std::string& name) const { return (dir / name).string(); }

    // Both copies of the document in packed form, to show that nothing changed.
    std::vector<uint8_t> snapshot() const {
        // Room for the maximum number of channels per copy; unused slots stay zero, so two
        // snapshots compare records and slots in their order.
        std::vector<uint8_t> out(2 * (kDocumentRecordSize + kMaxChannels * kChannelRecordSize));
        uint8_t* p = out.data();
        for (const Document* d : {&session.working, &session.saved}) {
            packInto(d->record, p);
            p += kDocumentRecordSize;
            for (const auto& c : d->slots) {
                packInto(c, p);
                p += kChannelRecordSize;
            }
        }
        return out;
    }
};

}  // namespace tovel::testing
