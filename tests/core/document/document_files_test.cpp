/*
 * Tests reading and writing a document as a fixed 1753-byte settings file beside a channel file of
 * 108-byte records. Some files are built byte by byte from known offsets, and others are written
 * by the program and then spoiled. Each test checks three things: what the session holds
 * afterwards, which single message the prompt showed, and that a refused file leaves both the
 * working and the saved copies untouched. Other tests cover templates in the program's Init
 * folder, writes that must not leave partial files, and the rule that decides when a document
 * counts as modified.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "base/text_ids.h"
#include "document/defaults.h"
#include "document_fixture.h"

namespace tovel {
namespace {

using testing::DocumentFixture;
using testing::readBytes;
using testing::writeBytes;
using namespace text_id;

// Little-endian helpers for building files by hand from the format tables.
void put16(std::vector<uint8_t>& b, std::size_t at, int v) {
    // Low byte first; a negative value keeps only its low 16 bits, so -1 is written as 0xFF 0xFF.
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
// Bytes of address space the process uses now.
std::uintmax_t addressSpaceInUse() {
    // The first field of statm is the total program size in pages.
    std::ifstream statm("/proc/self/statm");
    std::uintmax_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE));
}

void putText(std::vector<uint8_t>& b, std::size_t at, const std::string& t) {
    // Copies the characters only, with no terminator or padding; the text must fit inside the
    // buffer.
    std::copy(t.begin(), t.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

TEST_F(DocumentFixture, NewDocumentWithoutTemplateHasTheTwoDefaultChannels) {
    // No Init folder exists yet, so the built-in defaults are used.
    createNewDocument(ctx);
    const Document& w = session.working;
    ASSERT_EQ(w.record.channelCount, 2);
    EXPECT_EQ(w.slots[0].channelNumber, 1);
    // Both default channels share the same raw receive frequency.
    EXPECT_EQ(w.slots[1].channelNumber, 521);
    EXPECT_EQ(w.slots[0].rxFrequency.raw(), "02786000");
    EXPECT_EQ(w.slots[1].rxFrequency.raw(), "02786000");
    EXPECT_EQ(w.record.optFeatures.currentGroup, 3);
    // The model name is seven bytes, padded with spaces.
    EXPECT_EQ(w.record.modelInfo.modelName.raw(), "KORVE  ");
    EXPECT_EQ(w.record.modelInfo.bandCode, 1);
    EXPECT_TRUE(session.untitled);
    EXPECT_EQ(session.documentPath, "new.dat");
    EXPECT_FALSE(isDocumentModified(session));
    // Falling back to the defaults shows no message.
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(DocumentFixture, HandBuiltFileIsReadFieldByField) {
    // Filling with spaces makes every unset text field read blank and every unset byte read 0x20,
    // as groupValid[12] shows below.
    std::vector<uint8_t> doc(1753, 0x20);
    putText(doc, 0, "V102");
    put16(doc, 4, 2);                      // channelCount
    putText(doc, 382, "KORVE  ");          // modelInfo.modelName
    put16(doc, 389, 1);                    // modelInfo.bandCode
    put16(doc, 399, 7);                    // optFeatures.currentGroup
    put16(doc, 533 + 54, 3);               // optFeatures.commonChannel.rogerBeepEntry
    putText(doc, 641, "HELLO");            // optFeatures.powerOnMessage
    put16(doc, 689, 2);                    // optFeatures.voxDelayIndex
    putText(doc, 709, "123");              // dtmf.idCode
    putText(doc, 1081 + 16, "SECOND");     // embeddedMessages[1]
    put16(doc, 1180 + 60 + 56, 4);         // rogerBeepPatterns[1].repeatCount
    putText(doc, 1660 + 6 * 12, "LAST");   // groupNames[12]
    // groupValid begins at byte 1738, one byte per group, and the last byte, 1752, is
    // rogerBeepFunction.
    doc[1738 + 13] = 0;                    // groupValid[13]
    doc[1752] = 1;                         // rogerBeepFunction
    writeBytes(documentPathOf("hand.dat"), doc);

    std::vector<uint8_t> fre(3 * 108, 0);  // records beyond the count are fine
    // Within a 108-byte record, the channel number is at 0 and the RX frequency at 6; the next
    // record starts at 108.
    put16(fre, 0, 201);
    putText(fre, 6, "02761500");
    put16(fre, 14, 51);                    // rxTone
    fre[64] = 2;                           // shiftDirection
    putText(fre, 65, "0010000");           // offsetFrequency
    put16(fre, 106, 1);                    // highFmPower
    put16(fre, 108, 522);
    putText(fre, 108 + 6, "02900000");
    writeBytes(documentPathOf("hand.fre"), fre);

    ASSERT_TRUE(openDocumentFile(ctx, documentPathOf("hand.dat")));
    const DocumentRecord& r = session.working.record;
    EXPECT_EQ(r.channelCount, 2);
    EXPECT_EQ(r.optFeatures.currentGroup, 7);
    EXPECT_EQ(r.optFeatures.commonChannel.rogerBeepEntry, 3);
    EXPECT_EQ(r.optFeatures.powerOnMessage.trimmed(), "HELLO");
    EXPECT_EQ(r.optFeatures.voxDelayIndex, 2);
    EXPECT_EQ(r.dtmf.idCode.trimmed(), "123");
    EXPECT_EQ(r.embeddedMessages[1].trimmed(), "SECOND");
    EXPECT_EQ(r.rogerBeepPatterns[1].repeatCount, 4);
    EXPECT_EQ(r.groupNames[12].trimmed(), "LAST");
    EXPECT_EQ(r.groupValid[13], 0);
    EXPECT_EQ(r.groupValid[12], 0x20);
    EXPECT_EQ(r.rogerBeepFunction, 1);
    const ChannelRecord& c = session.working.slots[0];
    EXPECT_EQ(c.channelNumber, 201);
    EXPECT_EQ(c.rxFrequency.raw(), "02761500");
    EXPECT_EQ(c.rxTone, 51);
    EXPECT_EQ(c.shiftDirection, 2);
    EXPECT_EQ(c.offsetFrequency.raw(), "0010000");
    EXPECT_EQ(c.highFmPower, 1);
    EXPECT_EQ(session.working.slots[1].channelNumber, 522);
    // The model family is the trimmed model name, and the band is taken from the file.
    EXPECT_EQ(session.modelFamily, "KORVE");
    EXPECT_DOUBLE_EQ(session.band.lower, 25.615);
    EXPECT_FALSE(session.untitled);
    EXPECT_FALSE(isDocumentModified(session));
}

TEST_F(DocumentFixture, SavedDocumentReopensAndSavesByteIdentical) {
    createNewDocument(ctx);
    session.working.record.groupNames[4] = "ABC";
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("a.dat")));
    EXPECT_EQ(readBytes(documentPathOf("a.dat")).size(), 1753u);
    // Two default channels give two records of 108 bytes.
    EXPECT_EQ(readBytes(documentPathOf("a.fre")).size(), 2u * 108);

    DocumentSession other;
    // A fresh session with its own context, so b.dat is written only from what was read back out
    // of a.dat.
    DocumentContext otherCtx{other, messages, versions, ctx.programFolder, ctx.today};
    ASSERT_TRUE(openDocumentFile(otherCtx, documentPathOf("a.dat")));
    ASSERT_TRUE(writeDocumentFile(otherCtx, documentPathOf("b.dat")));
    // Equal bytes show that reading then writing loses or alters nothing.
    EXPECT_EQ(readBytes(documentPathOf("a.dat")), readBytes(documentPathOf("b.dat")));
    EXPECT_EQ(readBytes(documentPathOf("a.fre")), readBytes(documentPathOf("b.fre")));
}

TEST_F(DocumentFixture, FewerChannelsSavedOverMoreReopenWithTheNewCount) {
    createNewDocument(ctx);
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("a.dat")));
    session.working.record.channelCount = 1;
    std::vector<uint8_t> longer(5000, 0xAB);
    // The 5000-byte file of 0xAB is replaced by the write, not patched in place, so none of its
    // tail survives.
    writeBytes(documentPathOf("a.dat"), longer);  // whatever the file held before
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("a.dat")));
    EXPECT_EQ(readBytes(documentPathOf("a.dat")).size(), 1753u);
    ASSERT_TRUE(openDocumentFile(ctx, documentPathOf("a.dat")));
    EXPECT_EQ(session.working.record.channelCount, 1);
    // Only the first slot is written, since the count is 1.
    EXPECT_EQ(session.working.slots[0].channelNumber, 1);
}

TEST_F(DocumentFixture, EmptyDocumentWritesNoChannelRecords) {
    createNewDocument(ctx);
    session.working.record.channelCount = 0;
    session.working.record.dataVersion = "";
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("e.dat")));
    const auto bytes = readBytes(documentPathOf("e.dat"));
    EXPECT_EQ(bytes.size(), 1753u);
    // The cleared data version is not written; the file still begins with V102.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "V102") << "our files carry our version";
    // A count of zero yields an empty channel file, and reopening accepts it.
    EXPECT_EQ(readBytes(documentPathOf("e.fre")).size(), 0u);
    ASSERT_TRUE(openDocumentFile(ctx, documentPathOf("e.dat")));
    EXPECT_EQ(session.working.record.channelCount, 0);
}

// Every refused file leaves both copies of the document exactly as they were.
TEST_F(DocumentFixture, RefusedFilesChangeNothingAndSayWhy) {
    createNewDocument(ctx);
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("good.dat")));
    const std::vector<uint8_t> good = readBytes(documentPathOf("good.dat"));
    const std::vector<uint8_t> goodFre = readBytes(documentPathOf("good.fre"));
    session.working.record.groupNames[5] = "EDITED";  // unsaved work must survive

    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&, std::vector<uint8_t>&)> spoil;
        int message;
    };
    // The size must be exactly 1753, the version must be in the fixture's own list, and channel
    // counts and numbers must be in range and unique; a channel file that is short, has a partial
    // record or holds 530 records is refused too.
    const std::vector<Case> cases{
        {"first byte not V", [](auto& d, auto&) { d[0] = 'X'; }, kNoVersion},
        {"letter among the digits", [](auto& d, auto&) { d[2] = 'A'; }, kNoVersion},
        {"version not listed", [](auto& d, auto&) { putText(d, 0, "V101"); }, kVersionRejected},
        {"1752 bytes", [](auto& d, auto&) { d.pop_back(); }, kWrongSize},
        {"1754 bytes", [](auto& d, auto&) { d.push_back(0); }, kWrongSize},
        {"channel count 530", [](auto& d, auto&) { put16(d, 4, 530); }, kFileError},
        {"negative channel count", [](auto& d, auto&) { put16(d, 4, -1); }, kFileError},
        {"channel file too short", [](auto&, auto& f) { f.resize(108 + 50); }, kFileError},
        {"channel file with a part record", [](auto&, auto& f) { f.resize(2 * 108 + 1); }, kFileError},
        {"channel file of 530 records", [](auto&, auto& f) { f.resize(530 * 108); }, kFileError},
        {"channel number 0", [](auto&, auto& f) { put16(f, 108, 0); }, kFileError},
        {"channel number 530", [](auto&, auto& f) { put16(f, 0, 530); }, kFileError},
        {"channel number twice", [](auto&, auto& f) { put16(f, 108, 1); }, kFileError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = good;
        auto fre = goodFre;
        c.spoil(doc, fre);
        writeBytes(documentPathOf("bad.dat"), doc);
        writeBytes(documentPathOf("bad.fre"), fre);
        // Snapshots of both copies are taken after the files are spoiled but before the open, so
        // any change made by the failed open would show.
        const auto before = snapshot();
        prompt.shown.clear();
        FileOutcome outcome = openDocumentFile(ctx, documentPathOf("bad.dat"));
        EXPECT_FALSE(outcome);
        EXPECT_FALSE(outcome.reason.empty());
        // Exactly one message is shown, and it matches the cause.
        EXPECT_EQ(prompt.shown, std::vector<int>{c.message});
        EXPECT_EQ(snapshot(), before);
    }
    prompt.shown.clear();
    // Unlike a template, a document whose channel file is missing is refused with a file error.
    std::filesystem::remove(documentPathOf("bad.fre"));
    writeBytes(documentPathOf("bad.dat"), good);
    EXPECT_FALSE(openDocumentFile(ctx, documentPathOf("bad.dat")));
    EXPECT_EQ(prompt.shown, std::vector<int>{kFileError});
    EXPECT_EQ(session.working.record.groupNames[5].trimmed(), "EDITED");
    // A missing document file fails as well.
    EXPECT_FALSE(openDocumentFile(ctx, documentPathOf("missing.dat")));
}

// A file far too large, or no plain file at all, is refused from its size
// without being read: each open runs in a child whose address space could not
// hold the file.
TEST_F(DocumentFixture, AHugeOrEndlessFileIsRefusedWithoutReadingItWhole) {
    createNewDocument(ctx);
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("good.dat")));
    // The extended file is sparse, so it takes no disk space.
    constexpr std::uintmax_t kHuge = std::uintmax_t{4} << 30;  // sparse: no disk space taken
    writeBytes(documentPathOf("huge.dat"), {'V', '1', '0', '2'});
    std::filesystem::resize_file(documentPathOf("huge.dat"), kHuge);
    // A valid document whose channel file alone is huge.
    std::filesystem::copy_file(documentPathOf("good.dat"), documentPathOf("hugefre.dat"));
    writeBytes(documentPathOf("hugefre.fre"), {});
    std::filesystem::resize_file(documentPathOf("hugefre.fre"), kHuge);
    std::filesystem::create_directory(documentPathOf("Init"));

    struct Case {
        const char* what;
        std::string path;
        bool asTemplate;
        int message;
    };
    const std::vector<Case> cases{
        {"huge document file", documentPathOf("huge.dat"), false, kWrongSize},
        {"huge template", documentPathOf("huge.dat"), true, kWrongSize},
        {"huge channel file", documentPathOf("hugefre.dat"), false, kFileError},
        {"endless device", "/dev/zero", false, kFileError},
        {"a folder", documentPathOf("Init"), false, kFileError},
    };
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The child caps its address space at what it already uses plus 512 MiB, so any attempt to
        // read a 4 GiB file whole would fail inside the child. The child exits 0 only if the open
        // fails with the expected message and shows that message alone.
        EXPECT_EXIT(
            {
                rlimit limit{};
                limit.rlim_cur = limit.rlim_max = (std::uintmax_t{512} << 20) + addressSpaceInUse();
                ::setrlimit(RLIMIT_AS, &limit);
                const FileOutcome outcome =
                    c.asTemplate ? loadWithChannels(ctx, c.path) : openDocumentFile(ctx, c.path);
                std::exit(!outcome && outcome.messageId == c.message && prompt.shown == std::vector<int>{c.message}
                              ? 0
                              : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(DocumentFixture, AFailedWriteKeepsTheOldFilesAndTheDocumentModified) {
    createNewDocument(ctx);
    ASSERT_TRUE(writeDocumentFile(ctx, documentPathOf("keep.dat")));
    const auto oldDoc = readBytes(documentPathOf("keep.dat"));
    session.working.record.groupNames[3] = "NEW";
    ASSERT_TRUE(isDocumentModified(session));

    // A folder that does not exist makes the write fail, and the document stays modified.
    EXPECT_FALSE(writeDocumentFile(ctx, documentPathOf("no-such-folder/x.dat")));
    EXPECT_EQ(prompt.shown, std::vector<int>{kFileError});
    EXPECT_TRUE(isDocumentModified(session));

    // A channel file that cannot be replaced fails the whole save.
    std::filesystem::create_directory(documentPathOf("keep.fre.blocker"));
    std::filesystem::remove(documentPathOf("keep.fre"));
    std::filesystem::rename(documentPathOf("keep.fre.blocker"), documentPathOf("keep.fre"));
    prompt.shown.clear();
    EXPECT_FALSE(writeDocumentFile(ctx, documentPathOf("keep.dat")));
    EXPECT_EQ(prompt.shown, std::vector<int>{kFileError});
    // The document file keeps its old bytes even though it comes first in the pair.
    EXPECT_EQ(readBytes(documentPathOf("keep.dat")), oldDoc);
    EXPECT_TRUE(isDocumentModified(session));
}

// A name whose channel file would be the document file itself is refused
// before anything is written: the file of that name keeps its bytes.
TEST_F(DocumentFixture, ANameEndingInFreIsRefusedBeforeAnythingIsWritten) {
    createNewDocument(ctx);
    const std::vector<uint8_t> precious(3 * 108, 0x5A);
    // The check ignores letter case and needs no dot: xfre and a bare fre are refused too.
    for (const char* name : {"x.fre", "x.FRE", "xfre", "fre"}) {
        SCOPED_TRACE(name);
        writeBytes(documentPathOf(name), precious);
        // Clears both the shown ids and the texts, so the first text belongs to this attempt.
        prompt.clear();
        const FileOutcome outcome = writeDocumentFile(ctx, documentPathOf(name));
        EXPECT_FALSE(outcome);
        EXPECT_EQ(outcome.messageId, kDocumentNameRefused);
        EXPECT_NE(outcome.reason.find(name), std::string::npos) << outcome.reason;
        ASSERT_EQ(prompt.shown, std::vector<int>{kDocumentNameRefused});
        EXPECT_EQ(prompt.texts.front().rfind(std::string("\"") + name + "\"", 0), 0u) << "names the file";
        EXPECT_EQ(readBytes(documentPathOf(name)), precious);
        // The session keeps its untitled name after a refused write.
        EXPECT_TRUE(session.untitled);
        EXPECT_EQ(session.documentPath, "new.dat");
        std::filesystem::remove(documentPathOf(name));
        // Once the test file is removed, the program folder must be empty, as it was when the
        // fixture made it.
        EXPECT_TRUE(std::filesystem::is_empty(dir / "program")) << "nothing else written";
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
    // The temporary folder then holds only the program folder.
    EXPECT_EQ(files, 1u) << "only the program folder: no temporary or half-written file";
    // An ordinary name still saves afterwards.
    EXPECT_TRUE(writeDocumentFile(ctx, documentPathOf("x.dat")));
}

TEST_F(DocumentFixture, ModifiedTestPairsChannelsByNumberAndTrimsTexts) {
    createNewDocument(ctx);
    Document& w = session.working;
    std::swap(w.slots[0], w.slots[1]);
    // Channels are paired by number, not by slot.
    EXPECT_FALSE(isDocumentModified(session)) << "same channels in another order";
    w.record.groupNames[0].assign(std::string("E\0xyz", 5));
    // The comparison reads text only up to the first NUL.
    EXPECT_FALSE(isDocumentModified(session)) << "text after a NUL is not read";
    w.record.optFeatures.currentGroup = 9;
    EXPECT_FALSE(isDocumentModified(session)) << "the group on show is no change";

    struct Case { const char* what; std::function<void(Document&)> edit; };
    const std::vector<Case> edits{
        {"channel field", [](Document& d) { d.slots[0].txTone = 5; }},
        {"channel number", [](Document& d) { d.slots[1].channelNumber = 2; }},
        {"channel count", [](Document& d) { d.record.channelCount = 1; }},
        {"roger-beep function", [](Document& d) { d.record.rogerBeepFunction = 0; }},
        {"embedded message", [](Document& d) { d.record.embeddedMessages[2] = "HI"; }},
        {"option", [](Document& d) { d.record.optFeatures.scanMode = 1; }},
        {"group valid", [](Document& d) { d.record.groupValid[4] = 0; }},
        {"roger-beep step", [](Document& d) { d.record.rogerBeepPatterns[7].steps[3].tone = 1; }},
    };
    // Each edit alone must mark the document modified; the copy taken before it is restored
    // afterwards so the edits do not pile up.
    for (const auto& e : edits) {
        Document before = w;
        e.edit(w);
        EXPECT_TRUE(isDocumentModified(session)) << e.what;
        w = before;
    }
}

TEST_F(DocumentFixture, TemplatesReplaceTheDefaults) {
    // A template with channels, written by the program itself.
    createNewDocument(ctx);
    session.working.record.groupNames[3] = "TPL";
    std::filesystem::create_directories(ctx.programFolder / "Init");
    const std::string tpl = (ctx.programFolder / "Init" / "KORVE_1_NEW.dat").string();
    // A document written by the program into the Init folder under this name becomes the template
    // for the next new document.
    ASSERT_TRUE(writeDocumentFile(ctx, tpl));

    // The template's contents replace the defaults, but the document is still untitled and
    // unmodified.
    createNewDocument(ctx);
    EXPECT_EQ(session.working.record.groupNames[3].trimmed(), "TPL");
    EXPECT_TRUE(session.untitled);
    EXPECT_EQ(session.documentPath, "new.dat");
    EXPECT_FALSE(isDocumentModified(session));

    // Without its channel file the template still gives its settings.
    std::filesystem::remove(channelFilePath(tpl));
    session.working.record.groupNames[3] = "X";
    createNewDocument(ctx);
    EXPECT_EQ(session.working.record.groupNames[3].trimmed(), "TPL");
    EXPECT_EQ(session.working.record.channelCount, 2);
    EXPECT_FALSE(isDocumentModified(session));

    // A template of the wrong size says so and leaves the defaults.
    writeBytes(tpl, std::vector<uint8_t>(100, 0));
    prompt.shown.clear();
    createNewDocument(ctx);
    EXPECT_EQ(prompt.shown, std::vector<int>{kWrongSize});
    EXPECT_EQ(session.working.record.groupNames[3].trimmed(), "EC");
}

TEST_F(DocumentFixture, PlainTemplateGivesSettingsWithoutChannels) {
    createNewDocument(ctx);
    session.working.record.groupNames[3] = "PLAIN";
    std::filesystem::create_directories(ctx.programFolder / "Init");
    const std::string plain = (ctx.programFolder / "Init" / "KORVE_1.dat").string();
    ASSERT_TRUE(writeDocumentFile(ctx, plain));
    auto bytes = readBytes(plain);
    // Offset 389 holds the band code.
    put16(bytes, 389, 9);  // the template's own band is replaced by the document's
    writeBytes(plain, bytes);

    createNewDocument(ctx);  // no _NEW template: the plain one without its channels
    EXPECT_EQ(session.working.record.groupNames[3].trimmed(), "PLAIN");
    // A plain template brings no channels, so the count is zero.
    EXPECT_EQ(session.working.record.channelCount, 0);
    EXPECT_EQ(session.working.record.modelInfo.bandCode, 1);
    EXPECT_FALSE(isDocumentModified(session));
}

}  // namespace
}  // namespace tovel
