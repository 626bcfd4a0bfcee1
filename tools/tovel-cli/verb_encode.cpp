// tovel-cli encode FILE.dat --image OUT.img: a document as the radio's memory image.
#include <QCommandLineParser>

#include <cstdio>
#include <fstream>

#include "cli.h"
#include "link/image_codec.h"

namespace tovel::cli {

// Both the document argument and --image are checked before anything is opened, so a missing
// option never reads the document.
int runEncode(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes the 11264-byte memory image a write would send to the radio for this document.\n"
        "The document is opened with every check the desktop program makes when it opens one.\n"
        "Bytes the document does not set are 0xFF in the channel area and 0x00 elsewhere, as after\n"
        "a fresh start.");
    addHelpOption(parser);
    parser.addPositionalArgument("file", "The document file (.dat).");
    parser.addOption({"image", "The image file to write.", "OUT.img"});
    processArguments(parser, arguments, "encode");
    if (parser.positionalArguments().size() != 1) return failWith("encode: name one document file");
    if (!parser.isSet("image")) return failWith("encode: --image OUT.img is required");

    World world;
    const std::string in = parser.positionalArguments().front().toStdString();
    if (auto outcome = openDocumentFile(world.documents, in); !outcome)
        return failWithFile(world, "cannot read the document", outcome.reason);
    // The image is prefilled before encoding, which leaves the fill bytes the help describes
    // wherever the document sets nothing. Those are 0xFF in the channel area and 0x00 elsewhere.
    MemoryImage image;
    image.prefillForTransfer();
    encodeImage(world.session, image);

    const std::string out = parser.value("image").toStdString();
    // trunc replaces an existing file without asking, unlike export-csv, which needs --force.
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
    file.close();
    // The stream state is tested after close, so one check covers failures from opening, writing
    // and the final flush.
    if (!file) return failWith("cannot write " + out);
    // The confirmation goes to stderr, so stdout stays empty.
    std::fprintf(stderr, "wrote the memory image of %s to %s\n", in.c_str(), out.c_str());
    return 0;
}

}  // namespace tovel::cli
