/*
 * Loads a document for comparison while leaving the working session alone. A scratch session gets
 * its own messenger, whose unattended prompt answers Cancel and which takes texts from like, and
 * starts as a new document. A file whose size equals the memory image is decoded as an image; any
 * other file goes through the Open path. Either way the result is the scratch session's working
 * document or a reason in words.
 */
#include "link/compared_document.h"

#include <filesystem>
#include <fstream>

#include "link/image_codec.h"

namespace tovel {

ComparedDocument loadComparedDocument(DocumentContext& like, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {std::nullopt, path + ": no such file"};
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return {std::nullopt, path + ": " + ec.message()};

    // Messages of the checks are not shown: the reason comes back in words.
    UnattendedPrompt quiet(Answer::Cancel);
    Messenger messages(quiet, [&like](int id) { return like.messages.text(id); });
    DocumentSession scratch;
    DocumentContext ctx{scratch, messages, like.versions, like.programFolder, like.today};
    // The scratch session starts with a full new document before a decode or an open fills it.
    createNewDocument(ctx);

    MemoryImage image;
    // Only an exact size match is taken as an image.
    if (size == image.bytes.size()) {
        std::ifstream file(path, std::ios::binary);
        file.read(reinterpret_cast<char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
        // A short read leaves the stream failed.
        if (!file) return {std::nullopt, path + ": the file cannot be read"};
        decodeImage(image, scratch);
        return {scratch.working, {}};
    }
    if (auto outcome = openDocumentFile(ctx, path); !outcome)
        return {std::nullopt, outcome.reason.empty() ? path + ": not a document, memory image or backup" : outcome.reason};
    return {scratch.working, {}};
}

}  // namespace tovel
