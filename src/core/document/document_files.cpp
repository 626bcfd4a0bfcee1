/*
 * Reads and writes a document as a pair of files: the fixed-size document record and a channel
 * file of channel records. Opening by file or by bytes goes through openFromStart, which checks
 * the version text, compatibility and size, then fills a scratch Document with readRecord and a
 * channel reader; only then does commitLoaded copy it into both the saved and working copies and
 * restart history. New documents take defaults first, then a template from Init/ via
 * readTemplateFile and loadWithChannels or loadWithoutChannels. Saving packs the working copy,
 * hands both files to replaceTogether, and updates the saved copy only after that succeeds.
 */
#include "document/document_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>
#include <vector>

#include "base/text.h"
#include "base/text_ids.h"
#include "document/file_pair.h"
#include "document/layout.h"

namespace tovel {

namespace fs = std::filesystem;

namespace {

// A messageId of 0 tells the caller that no message was shown for this failure.
FileOutcome failed(int messageId, std::string reason) { return {false, messageId, std::move(reason)}; }

// Message 9002 with the actual reason below it: which file, and why.
FileOutcome fileError(DocumentContext& ctx, std::string reason) {
    // The user sees the standard file-error text, a blank line, then the reason; the same reason
    // is returned for logs.
    ctx.messages.showComposed(text_id::kFileError, ctx.messages.text(text_id::kFileError) + "\n\n" + reason);
    return failed(text_id::kFileError, std::move(reason));
}

enum class ReadStatus { Ok, Missing, Unreadable };

// What a file on disk is, found before any of it is read: only a plain file
// has a size worth reading (a device or a pipe may never end).
ReadStatus examineFile(const fs::path& path, std::uintmax_t& size, std::string& why) {
    // The error_code overloads never throw: a status that cannot be found has an unknown type,
    // which fs::exists treats as absent, so such a path is reported as missing.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        why = "no such file";
        return ReadStatus::Missing;
    }
    if (fs::is_directory(status)) {
        why = "it is a folder, not a file";
        return ReadStatus::Unreadable;
    }
    // fs::status follows links, so a link to a plain file passes as that file.
    if (!fs::is_regular_file(status)) {
        why = "it is a device or a pipe, not a document file";
        return ReadStatus::Unreadable;
    }
    // The size is asked for only once the path is known to be a regular file.
    size = fs::file_size(path, ec);
    if (ec) {
        why = "its size cannot be found (" + ec.message() + ")";
        return ReadStatus::Unreadable;
    }
    return ReadStatus::Ok;
}

// The first count bytes of a file whose size is known to allow them.
bool readStart(const fs::path& path, std::size_t count, std::vector<uint8_t>& bytes, std::string& why) {
    // Binary mode keeps every byte as stored, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "it cannot be opened for reading (check its permissions)";
        return false;
    }
    // The buffer is sized and zero-filled first so read can write straight into it.
    bytes.assign(count, 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // A short read fails rather than leaving zeroes in the tail, for example when the file shrank
    // after examineFile measured it.
    if (static_cast<std::size_t>(in.gcount()) != count) {
        why = in.bad() ? "a read error occurred" : "it became shorter while it was read";
        return false;
    }
    return true;
}

// A 1700-byte file gives "the file is 1700 bytes long; a document file has exactly …" followed by
// the record size.
std::string sizeReason(std::uintmax_t size) {
    return "the file is " + std::to_string(size) + " bytes long; a document file has exactly " +
           std::to_string(kDocumentRecordSize) + " bytes";
}

// Why a channel file of this size cannot be read, or nothing when it can.
std::optional<std::string> channelSizeProblem(const std::string& channelPath, std::uintmax_t size) {
    // Accepts 0 bytes or any whole number of records up to kMaxChannels; a size of one and a half
    // records fails.
    if (size % kChannelRecordSize == 0 && size <= std::uintmax_t{kMaxChannels} * kChannelRecordSize)
        return std::nullopt;
    return "channel file " + channelPath + " is " + std::to_string(size) +
           " bytes long; a channel file holds whole " + std::to_string(kChannelRecordSize) +
           "-byte records, at most " + std::to_string(kMaxChannels);
}

// Takes `count` channel records from the channel file's contents into doc.slots
// and checks that every number lies in 1..529 and appears once.
FileOutcome channelsFromBytes(const std::string& channelPath, std::span<const uint8_t> bytes, int count,
                              Document& doc) {
    // A document with no channels needs no channel data at all.
    if (count == 0) return {};
    // For in-memory opens this is the only size check; when called from readChannels it repeats
    // the check made before reading.
    if (auto problem = channelSizeProblem(channelPath, bytes.size())) return failed(text_id::kFileError, *problem);
    // Extra records beyond count are ignored, but fewer than count fail.
    if (bytes.size() < static_cast<std::size_t>(count) * kChannelRecordSize)
        return failed(text_id::kFileError, "channel file " + channelPath + " holds " +
                                               std::to_string(bytes.size() / kChannelRecordSize) +
                                               " channel records; the document needs " + std::to_string(count));
    std::set<int> seen;
    for (int i = 0; i < count; ++i) {
        // Slot i takes record i in file order; a failure part-way leaves earlier slots
        // overwritten, so callers pass a scratch Document.
        unpackFrom(doc.slots[i], bytes.data() + i * kChannelRecordSize);
        const int number = doc.slots[i].channelNumber;
        if (number < 1 || number > kMaxChannels)
            return failed(text_id::kFileError, "channel file " + channelPath + ": record " + std::to_string(i + 1) +
                                                   " has channel number " + std::to_string(number) +
                                                   ", outside 1..529");
        // insert reports false in .second when the number was already in the set, so a repeated
        // number is rejected.
        if (!seen.insert(number).second)
            return failed(text_id::kFileError,
                          "channel file " + channelPath + ": channel " + std::to_string(number) + " appears twice");
    }
    return {};
}

// Reads `count` channel records from the channel file into doc.slots (see
// channelsFromBytes); the file's size is checked before it is read.
FileOutcome readChannels(const std::string& documentPath, int count, Document& doc) {
    const std::string channelPath = channelFilePath(documentPath);
    // Returns before touching the disk, so a channel-less document opens even when its channel
    // file is absent.
    if (count == 0) return {};
    std::vector<uint8_t> bytes;
    std::string why;
    std::uintmax_t size = 0;
    // Any status other than Ok fails, including a missing channel file.
    if (examineFile(channelPath, size, why) != ReadStatus::Ok)
        return failed(text_id::kFileError, "channel file " + channelPath + ": " + why);
    if (auto problem = channelSizeProblem(channelPath, size)) return failed(text_id::kFileError, *problem);
    // The whole file is read, since its size has already passed the check.
    if (!readStart(channelPath, static_cast<std::size_t>(size), bytes, why))
        return failed(text_id::kFileError, "channel file " + channelPath + ": " + why);
    return channelsFromBytes(channelPath, bytes, count, doc);
}

// Reads and checks the record part of a document file into doc.record.
FileOutcome readRecord(std::span<const uint8_t> bytes, Document& doc) {
    unpackFrom(doc.record, bytes.data());
    const int count = doc.record.channelCount;
    // channelCount is checked here because it later bounds the slot loops and copies.
    if (count < 0 || count > kMaxChannels)
        return failed(text_id::kFileError,
                      "the document names " + std::to_string(count) + " channels; a document holds 0..529");
    return {};
}

// The model family, band and limits follow the document's modelInfo.
void takeModelFromRecord(DocumentSession& session) {
    const ModelInfo& info = session.working.record.modelInfo;
    // The model family comes from the stored name after trimming; the band is derived from the
    // stored code.
    session.modelFamily = info.modelName.trimmed();
    session.setBand(BandText(info.bandCode));
    session.radioInfo.bandCode = info.bandCode;
}

// This is the reverse of takeModelFromRecord: the session's model and band are written into a
// record, so a save or a template record carries the session's own model.
void syncModelInfo(DocumentSession& session, DocumentRecord& record) {
    record.modelInfo.modelName = session.modelFamily;
    record.modelInfo.bandCode = static_cast<int16_t>(BandCode(session.bandText));
}

// Makes a fully read and checked document both the saved copy and the working one.
void commitLoaded(DocumentSession& session, const Document& loaded) {
    // Only the first count slots are copied; slots past count keep whatever the session held
    // before.
    const int count = loaded.record.channelCount;
    session.saved.record = loaded.record;
    std::copy_n(loaded.slots.begin(), count, session.saved.slots.begin());
    session.working.record = loaded.record;
    std::copy_n(loaded.slots.begin(), count, session.working.slots.begin());
    takeModelFromRecord(session);
    // History restarts after the load, so undo cannot step back past it.
    session.startHistory();
}

// A template's document file: unreadable ones are passed over quietly, a wrong size says 9033.
FileOutcome readTemplateFile(DocumentContext& ctx, const std::string& path, std::vector<uint8_t>& bytes) {
    // A missing or unreadable template returns messageId 0 and shows nothing; only a wrong size
    // shows a message.
    std::string why;
    std::uintmax_t size = 0;
    if (examineFile(path, size, why) != ReadStatus::Ok) return failed(0, path + ": " + why);
    if (size != kDocumentRecordSize) {
        ctx.messages.show(text_id::kWrongSize);
        return failed(text_id::kWrongSize, path + ": " + sizeReason(size));
    }
    if (!readStart(path, kDocumentRecordSize, bytes, why)) return failed(0, path + ": " + why);
    return {};
}

}  // namespace

std::string channelFilePath(const std::string& documentPath) {
    // "dir/x.dat" becomes "dir/x.fre"; a path shorter than three characters, such as "ab", gets
    // "fre" appended to give "abfre".
    if (documentPath.size() < 3) return documentPath + "fre";
    return documentPath.substr(0, documentPath.size() - 3) + "fre";
}

std::optional<std::string> documentNameProblem(const std::string& path) {
    // The last three characters (or fewer) are lowercased, so "X.FRE" is caught too.
    std::string ending = path.substr(path.size() - std::min<std::size_t>(3, path.size()));
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    bool same = ending == "fre";
    std::error_code ec;
    // Two names of one file (a link) are the same trap.
    if (!same && fs::exists(path, ec) && fs::exists(channelFilePath(path), ec))
        same = fs::equivalent(path, channelFilePath(path), ec) && !ec;
    if (!same) return std::nullopt;
    return path + ": a document name must not end in \"fre\"; its channel file, named with \"fre\" in place of "
                  "the last three letters, would be the document file itself. Nothing was saved; choose a name "
                  "ending in \".dat\"";
}

std::string withDocumentExtension(const std::string& path) {
    if (path.empty()) return path;
    // "radio" becomes "radio.dat" and "Radio.DAT" is kept; "x.fre" is also kept, so
    // documentNameProblem can refuse it.
    std::string ending = path.substr(path.size() - std::min<std::size_t>(4, path.size()));
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ending == ".dat" || ending.ends_with("fre")) return path;
    return path + ".dat";
}

std::string templateName(const std::string& modelFamily, int bandCode, bool plain) {
    // For example, ("M", 2, false) gives "M_2_NEW.dat".
    return modelFamily + "_" + std::to_string(bandCode) + (plain ? ".dat" : "_NEW.dat");
}

void storeToSavedCopy(DocumentSession& session) {
    // The model and band go into the working record first, so the saved copy matches what a save
    // writes.
    syncModelInfo(session, session.working.record);
    session.saved.record = session.working.record;
    std::copy_n(session.working.slots.begin(), session.working.count(), session.saved.slots.begin());
}

bool isDocumentModified(const DocumentSession& session) {
    const DocumentRecord& saved = session.saved.record;
    const DocumentRecord& work = session.working.record;
    // Cheap checks on the record come first; the full record is compared last, after the channels.
    if (saved.rogerBeepFunction != work.rogerBeepFunction) return true;
    if (saved.channelCount != work.channelCount) return true;
    const int count = saved.channelCount;
    // An out-of-range count counts as modified, so the loops never index past the slots.
    if (count < 0 || count > kMaxChannels) return true;
    for (int i = 0; i < count; ++i) {
        const ChannelRecord& s = session.saved.slots[i];
        const ChannelRecord* w = &session.working.slots[i];
        // Channels are matched by number: if saved slots 5,7 became 7,5 in the working copy with
        // the same values, nothing is modified. When numbers differ, the search keeps the last
        // match, and a missing number means modified.
        if (w->channelNumber != s.channelNumber) {
            w = nullptr;
            for (int j = 0; j < count; ++j)
                if (session.working.slots[j].channelNumber == s.channelNumber) w = &session.working.slots[j];
            if (!w) return true;
        }
        if (!sameAsRead(s, *w)) return true;
    }
    // The group the grid happens to show is a view setting, not a change.
    DocumentRecord a = saved, b = work;
    b.optFeatures.currentGroup = a.optFeatures.currentGroup;
    return !sameAsRead(a, b);
}

void createNewDocument(DocumentContext& ctx) {
    DocumentSession& s = ctx.session;
    // The document is untitled with a placeholder path, and the defaults are stored as saved, so a
    // missing or failing template still leaves a full, unmodified document.
    s.untitled = true;
    s.documentPath = "new.dat";
    applyDefaults(s, ctx.today());
    storeToSavedCopy(s);

    const fs::path init = ctx.programFolder / "Init";
    // initialSettings chooses the plain template over the "_NEW" one for this model and band.
    const fs::path chosen = init / templateName(s.modelFamily, BandCode(s.bandText), s.initialSettings);
    std::error_code ec;
    if (fs::exists(chosen, ec)) {
        loadWithChannels(ctx, chosen.string());
    } else if (s.modelFamily == kModelFamily) {
        const fs::path plain = init / templateName(kModelFamily, 1, true);
        if (fs::exists(plain, ec)) loadWithoutChannels(ctx, plain.string());
    }
    s.startHistory();
}

FileOutcome loadWithChannels(DocumentContext& ctx, const std::string& path) {
    DocumentSession& s = ctx.session;
    std::vector<uint8_t> bytes;
    if (auto r = readTemplateFile(ctx, path, bytes); !r) return r;
    // The scratch copy starts from the working document; a record failure returns before the
    // session is touched.
    Document loaded = s.working;
    if (auto r = readRecord(bytes, loaded); !r) return failed(0, path + ": " + r.reason);
    if (auto r = readChannels(path, loaded.record.channelCount, loaded); !r) {
        // A template without a usable channel file still gives its settings;
        // the channels made by the defaults stay.
        loaded.record.channelCount = s.working.record.channelCount;
        // This restores the slots that a partial channel read may have overwritten.
        loaded.slots = s.working.slots;
        commitLoaded(s, loaded);
        // The template's settings have been taken, yet a failure with messageId 0 is still
        // returned.
        return failed(0, r.reason);
    }
    commitLoaded(s, loaded);
    return {};
}

FileOutcome loadWithoutChannels(DocumentContext& ctx, const std::string& path) {
    DocumentSession& s = ctx.session;
    std::vector<uint8_t> bytes;
    if (auto r = readTemplateFile(ctx, path, bytes); !r) return r;
    DocumentRecord record;
    unpackFrom(record, bytes.data());
    // The count is zeroed, so the channel file is never read and the session's slots stay as they
    // are.
    record.channelCount = 0;
    // The template's settings, under the document's own model and band.
    syncModelInfo(s, record);
    // The record replaces both copies, so the new document is unmodified; the caller restarts
    // history.
    s.working.record = record;
    s.saved.record = record;
    return {};
}

namespace {

// Where the channel records of a document being opened come from.
using ChannelReader = std::function<FileOutcome(int count, Document& doc)>;

// The checks of an open on a document file of `size` bytes that starts with
// `start` (its first 4 bytes when the size is wrong, all of it otherwise).
FileOutcome openFromStart(DocumentContext& ctx, const std::string& path, std::span<const uint8_t> start,
                          std::uintmax_t size, const ChannelReader& readChannelRecords) {
    DocumentSession& s = ctx.session;
    // The version is the first four bytes, or fewer when less was given, and IsVersionText judges
    // it.
    const auto versionBytes = start.first(std::min<std::size_t>(4, start.size()));
    const std::string version(versionBytes.begin(), versionBytes.end());
    if (!IsVersionText(version)) {
        ctx.messages.show(text_id::kNoVersion);
        return failed(text_id::kNoVersion,
                      path + ": not a document file (it does not start with a version such as \"V102\")");
    }
    if (!ctx.versions.IsCompatibleVersion(kDataVersion, version)) {
        auto lookup = [&](int id) { return ctx.messages.text(id); };
        ctx.messages.showComposed(text_id::kVersionRejected, VersionMessage(kDataVersion, version, 1, lookup));
        return failed(text_id::kVersionRejected,
                      path + ": data version " + version + " is not one this program can take");
    }
    // For a wrong-size file only the version bytes were read, so the version checks above run
    // before the size check, and a non-document gets the version message instead of the size one.
    if (size != kDocumentRecordSize || start.size() != kDocumentRecordSize) {
        ctx.messages.show(text_id::kWrongSize);
        return failed(text_id::kWrongSize, path + ": " + sizeReason(size));
    }
    // The scratch copy starts from saved; any failure below leaves both copies as they were.
    Document loaded = s.saved;
    FileOutcome outcome = readRecord(start, loaded);
    if (outcome) outcome = readChannelRecords(loaded.record.channelCount, loaded);
    if (!outcome) {
        // Reasons from the channel reader already start with "channel file", so the document path
        // is added only to other reasons.
        return fileError(ctx, outcome.reason.rfind("channel file", 0) == 0 ? outcome.reason : path + ": " + outcome.reason);
    }
    // After opening, the record carries this program's data version, whatever compatible version
    // the file had.
    loaded.record.dataVersion = kDataVersion;
    commitLoaded(s, loaded);
    s.documentPath = path;
    s.untitled = false;
    return {};
}

}  // namespace

FileOutcome openDocumentFile(DocumentContext& ctx, const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string why;
    std::uintmax_t size = 0;
    // The size is known before anything is read, and only the version text
    // is read when the size is wrong.
    if (examineFile(path, size, why) != ReadStatus::Ok ||
        !readStart(path, size == kDocumentRecordSize ? kDocumentRecordSize : std::min<std::size_t>(4, size), bytes,
                   why)) {
        return fileError(ctx, path + ": " + why);
    }
    return openFromStart(ctx, path, bytes, size,
                         [&](int count, Document& doc) { return readChannels(path, count, doc); });
}

FileOutcome openDocumentBytes(DocumentContext& ctx, const std::string& path, std::span<const uint8_t> document,
                              std::span<const uint8_t> channels) {
    return openFromStart(ctx, path, document, document.size(), [&](int count, Document& doc) {
        // The channel path only names the data in messages; the bytes come from the span.
        return channelsFromBytes(channelFilePath(path), channels, count, doc);
    });
}

FileOutcome writeDocumentFile(DocumentContext& ctx, const std::string& path) {
    DocumentSession& s = ctx.session;
    // A refused name is reported before anything is changed or written.
    if (auto problem = documentNameProblem(path)) {
        ctx.messages.showComposed(text_id::kDocumentNameRefused,
                                  "\"" + FileNameOfPath(path) + "\"" + ctx.messages.text(text_id::kDocumentNameRefused),
                                  Buttons::Ok, Icon::Exclamation);
        return failed(text_id::kDocumentNameRefused, *problem);
    }
    // The working record takes the session's model, band and data version before packing; these
    // remain even if the write fails.
    syncModelInfo(s, s.working.record);
    s.working.record.dataVersion = kDataVersion;  // files this program writes carry its version
    const DocumentRecord& record = s.working.record;
    const int count = record.channelCount;
    // The count is checked before it sizes the channel buffer; a count of 0 writes an empty
    // channel file.
    if (count < 0 || count > kMaxChannels) {
        return fileError(ctx, "the document names " + std::to_string(count) + " channels");
    }

    std::vector<uint8_t> docBytes(kDocumentRecordSize);
    packInto(record, docBytes.data());
    std::vector<uint8_t> channelBytes(static_cast<std::size_t>(count) * kChannelRecordSize);
    for (int i = 0; i < count; ++i) packInto(s.working.slots[i], channelBytes.data() + i * kChannelRecordSize);

    // Both files go to the file layer in one call; its outcome says whether it succeeded and
    // whether the previous files were moved aside.
    const ReplaceOutcome replaced =
        replaceTogether(ctx.fileLayer(), {{path, docBytes}, {channelFilePath(path), channelBytes}});
    if (!replaced.ok) {
        // When the previous files were set aside, the message and the reason name them by
        // previousNameOf.
        if (replaced.previousAside) {
            ctx.messages.showComposed(text_id::kPreviousFilesKept,
                                      "\"" + FileNameOfPath(path) + "\"" + ctx.messages.text(text_id::kPreviousFilesKept),
                                      Buttons::Ok, Icon::Critical);
            return failed(text_id::kPreviousFilesKept,
                          replaced.why + "; the previous files are kept as " + previousNameOf(path).string() +
                              " and " + previousNameOf(channelFilePath(path)).string());
        }
        return fileError(ctx, replaced.why);
    }
    // The saved copy changes only after a successful write, so isDocumentModified reflects what is
    // on disk.
    storeToSavedCopy(s);
    s.documentPath = path;
    s.untitled = false;
    return {};
}

}  // namespace tovel
