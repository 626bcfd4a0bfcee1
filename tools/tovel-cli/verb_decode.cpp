// tovel-cli decode IMAGE --out FILE.dat: a memory image as a new document.
#include <QCommandLineParser>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cli.h"
#include "link/image_codec.h"

namespace tovel::cli {

// Decodes a memory image file into a new document and saves it. The image must be a regular file
// of exactly the image's byte size, checked before reading, and it is decoded into a fresh
// session.
int runDecode(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Decodes an 11264-byte memory image into a new document, as a read from the radio does,\n"
        "and saves it (the document file and its channel file beside it).");
    addHelpOption(parser);
    parser.addPositionalArgument("image", "The memory image (11264 bytes).");
    addOutputOptions(parser);
    processArguments(parser, arguments, "decode");
    if (parser.positionalArguments().size() != 1) return failWith("decode: name one image file");
    const OutputDocument out = outputDocument(parser, "decode");
    if (!out.error.empty()) return failWith(out.error);

    const std::string in = parser.positionalArguments().front().toStdString();
    // The size is checked before anything is read: a wrong file may be huge or endless.
    std::error_code ec;
    // Checked first, so a directory or device never reaches file_size or the read.
    if (!std::filesystem::is_regular_file(in, ec)) return failWith("cannot read " + in + ": it is not a file");
    const std::uintmax_t size = std::filesystem::file_size(in, ec);
    MemoryImage image;
    if (ec) return failWith("cannot read " + in + ": " + ec.message());
    // An exact size match is required: a shorter or longer file is refused with both counts, not
    // truncated or padded.
    if (size != image.bytes.size())
        return failWith(in + " holds " + std::to_string(size) + " bytes; a memory image has " +
                    std::to_string(image.bytes.size()));
    std::ifstream file(in, std::ios::binary);
    file.read(reinterpret_cast<char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
    // Catches a short or failed read, for example a file that shrank after its size was checked.
    if (!file) return failWith("cannot read " + in);

    World world;
    // A new document is created before decoding, and decodeImage then fills world.session with the
    // image's values.
    createNewDocument(world.documents);
    decodeImage(image, world.session);
    // The reason for a failed save is passed on to failWithFile along with the path.
    if (auto outcome = writeDocumentFile(world.documents, out.path); !outcome)
        return failWithFile(world, "cannot write " + out.path, outcome.reason);
    std::fprintf(stderr, "decoded %s into %s and %s\n", in.c_str(), out.path.c_str(),
                 channelFilePath(out.path).c_str());
    return 0;
}

}  // namespace tovel::cli
