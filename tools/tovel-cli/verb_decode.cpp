// tovel-cli decode IMAGE --out FILE.dat: a memory image as a new document.
#include <QCommandLineParser>

#include <fstream>
#include <iterator>

#include "cli.h"
#include "link/image_codec.h"

namespace tovel::cli {

int runDecode(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Decodes an 11264-byte memory image into a new document, as a read from the radio does,\n"
        "and saves it (the document file and its channel file beside it).");
    parser.addHelpOption();
    parser.addPositionalArgument("image", "The memory image (11264 bytes).");
    parser.addOption({"out", "The document file to write.", "FILE.dat"});
    parser.process(arguments);
    if (parser.positionalArguments().size() != 1) return failWith("decode: name one image file");
    if (!parser.isSet("out")) return failWith("decode: --out FILE.dat is required");
    if (auto problem = documentNameProblem(parser.value("out").toStdString())) return failWith(*problem);

    const std::string in = parser.positionalArguments().front().toStdString();
    std::ifstream file(in, std::ios::binary);
    if (!file) return failWith("cannot read " + in);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    MemoryImage image;
    if (bytes.size() != image.bytes.size())
        return failWith(in + " holds " + std::to_string(bytes.size()) + " bytes; a memory image has " +
                    std::to_string(image.bytes.size()));
    std::copy(bytes.begin(), bytes.end(), image.bytes.begin());

    World world;
    createNewDocument(world.documents);
    decodeImage(image, world.session);
    const std::string out = parser.value("out").toStdString();
    if (auto outcome = writeDocumentFile(world.documents, out); !outcome)
        return failWith("cannot write " + out + ": " + outcome.reason);
    return 0;
}

}  // namespace tovel::cli
