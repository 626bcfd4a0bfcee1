// A document file and its channel file of any content, opened from memory:
// the first 1753 bytes are the document file, the rest its channel file (a
// shorter input is a document file of the wrong size). Either the open is
// refused with one message and both copies of the document stay as they
// were, or the document taken holds channels the rest of the program can
// trust and reads back the same after being written out.
#include <set>
#include <vector>

#include "document/document_files.h"
#include "document/layout.h"
#include "fuzz_check.h"
#include "support/scripted_prompt.h"

using namespace tovel;

namespace {

struct Opening {
    testing::ScriptedPrompt prompt;
    Messenger messages{prompt, testing::idText};
    VersionRules versions = VersionRules::ownOnly();
    DocumentSession session;
    DocumentContext ctx{session, messages, versions, "/nonexistent", [] { return CivilDate{2026, 1, 2}; }};
};

bool sameDocument(const Document& a, const Document& b) {
    if (!sameAsRead(a.record, b.record)) return false;
    for (int i = 0; i < a.record.channelCount; ++i)
        if (!sameAsRead(a.slots[i], b.slots[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> input(data, size);
    const std::size_t split = std::min<std::size_t>(size, kDocumentRecordSize);
    const auto documentPart = input.first(split);
    const auto channelPart = input.subspan(split);

    Opening o;
    const Document workingBefore = o.session.working;
    const Document savedBefore = o.session.saved;
    const FileOutcome outcome = openDocumentBytes(o.ctx, "fuzz.dat", documentPart, channelPart);
    FUZZ_CHECK(o.prompt.asked.size() == (outcome ? 0u : 1u));
    if (!outcome) {
        FUZZ_CHECK(outcome.messageId != 0 && !outcome.reason.empty());
        FUZZ_CHECK(sameDocument(workingBefore, o.session.working));
        FUZZ_CHECK(sameDocument(savedBefore, o.session.saved));
        return 0;
    }

    const Document& taken = o.session.working;
    const int count = taken.record.channelCount;
    FUZZ_CHECK(count >= 0 && count <= kMaxChannels);
    std::set<int> numbers;
    for (int i = 0; i < count; ++i) {
        const int n = taken.slots[i].channelNumber;
        FUZZ_CHECK(n >= 1 && n <= kMaxChannels);
        FUZZ_CHECK(numbers.insert(n).second);
    }
    FUZZ_CHECK(!isDocumentModified(o.session));

    // What was taken, written out the way a save writes it, opens to the same document.
    std::vector<uint8_t> document(kDocumentRecordSize);
    packInto(taken.record, document.data());
    std::vector<uint8_t> channels(static_cast<std::size_t>(count) * kChannelRecordSize);
    for (int i = 0; i < count; ++i) packInto(taken.slots[i], channels.data() + i * kChannelRecordSize);
    Opening again;
    FUZZ_CHECK(openDocumentBytes(again.ctx, "again.dat", document, channels));
    FUZZ_CHECK(sameDocument(taken, again.session.working));
    return 0;
}
