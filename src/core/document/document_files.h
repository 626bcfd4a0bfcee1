#pragma once
// Document files: the 1753-byte document file, its channel file of 108-byte
// records ("x.dat" -> "x.fre"), the templates a new document starts from, and
// the document-modified test.
//
// Files are read into a scratch copy and committed only when every check has
// passed, and written to temporary files renamed into place only when both are
// complete, so a failure never loses the document on screen or on disk.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/file_layer.h"
#include "base/prompt.h"
#include "document/defaults.h"
#include "document/model.h"
#include "document/session.h"

namespace tovel {

// What a file operation came to: the message shown (0 for none) and, on
// failure, a reason in words for logs and the command line.
struct FileOutcome {
    bool ok = true;
    int messageId = 0;
    std::string reason;
    explicit operator bool() const { return ok; }
};

// "dir/x.dat" -> "dir/x.fre": the last three characters replaced.
std::string channelFilePath(const std::string& documentPath);

// Why no document can be saved under path, or nothing when it can: a name
// ending in "fre" (in any case) makes the channel file the document file itself.
std::optional<std::string> documentNameProblem(const std::string& path);

// The name a document is saved under: path itself when it ends in ".dat" (in
// any case), else path with ".dat" added, so the pair is always NAME.dat and
// NAME.fre ("radio" -> "radio.dat"). A name ending in "fre" stays as it is
// for documentNameProblem to refuse.
std::string withDocumentExtension(const std::string& path);

// "KORVE_1_NEW.dat", or "KORVE_1.dat" for the plain template.
std::string templateName(const std::string& modelFamily, int bandCode, bool plain);

// Sets modelInfo from the session's model family and band, then copies the
// working record and the channels in use into the saved copy.
void storeToSavedCopy(DocumentSession& session);

// True when the working document differs from the saved copy.
bool isDocumentModified(const DocumentSession& session);

// Everything a document operation needs besides the session.
struct DocumentContext {
    DocumentSession& session;
    Messenger& messages;
    const VersionRules& versions;
    std::filesystem::path programFolder;  // holds Init/ with the templates
    std::function<CivilDate()> today = todayDate;
    FileLayer* files = nullptr;  // where saves go; nothing: the system's files

    FileLayer& fileLayer() const { return files ? *files : systemFiles(); }
};

// Defaults, then the template where one is installed.
void createNewDocument(DocumentContext& ctx);

// Template loads: failures leave the defaults and show nothing but 9033 for a wrong size.
FileOutcome loadWithChannels(DocumentContext& ctx, const std::string& path);
FileOutcome loadWithoutChannels(DocumentContext& ctx, const std::string& path);

// Reads a document file and its channel file with every check (version text,
// compatibility, size, channel count and numbers) and makes it the working
// document. On failure both copies stay as they were.
FileOutcome openDocumentFile(DocumentContext& ctx, const std::string& path);

// The same checks and outcome on the contents of the two files: path names the
// document in messages and becomes its path when it is taken.
FileOutcome openDocumentBytes(DocumentContext& ctx, const std::string& path, std::span<const uint8_t> document,
                              std::span<const uint8_t> channels);

// Writes the working document to path (document and channel file) through
// the saved copy. A name documentNameProblem refuses gets its message before
// anything is written. On failure the saved copy and the files on disk stay
// as they were.
FileOutcome writeDocumentFile(DocumentContext& ctx, const std::string& path);

}  // namespace tovel
