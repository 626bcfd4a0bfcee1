// tovel-cli encode FILE.dat --image OUT.img: a document as the radio's memory image.
#include <QCommandLineParser>

#include <fstream>

#include "cli.h"
#include "link/image_codec.h"

namespace tovel::cli {

int runEncode(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes the 11264-byte memory image a write would send to the radio for this document.\n"
        "The document is opened with every check the program's Open makes. Bytes the document\n"
        "does not set are 0xFF in the channel area and 0x00 elsewhere, as after a fresh start.");
    parser.addHelpOption();
    parser.addPositionalArgument("file", "The document file (.dat).");
    parser.addOption({"image", "The image file to write.", "OUT.img"});
    parser.process(arguments);
    if (parser.positionalArguments().size() != 1) return failWith("encode: name one document file");
    if (!parser.isSet("image")) return failWith("encode: --image OUT.img is required");

    World world;
    const std::string in = parser.positionalArguments().front().toStdString();
    if (auto outcome = openDocumentFile(world.documents, in); !outcome)
        return failWith("cannot read the document " + in + ": " + outcome.reason);
    MemoryImage image;
    image.prefillForTransfer();
    encodeImage(world.session, image);

    const std::string out = parser.value("image").toStdString();
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
    file.close();
    if (!file) return failWith("cannot write " + out);
    return 0;
}

}  // namespace tovel::cli
