// tovel-cli encode and decode: the memory image of a document without a radio.
#include "cli_run.h"
#include "link/image_map.h"

namespace tovel::e2e {
namespace {

namespace fs = std::filesystem;

// The run lambda fails the test on any non-zero status and returns the result for checks. Decoding
// the image and encoding again must give back the image byte for byte. Decoding also writes the
// .fre file beside the .dat.
TEST(CliCodecTest, DecodingTheEncodedImageGivesADocumentWithTheSameImage) {
    TempFolder folder;
    const auto run = [&folder](const std::vector<std::string>& args) {
        const CliRun r = RunCli(args, folder.path());
        EXPECT_EQ(r.status, 0) << r.err;
        return r;
    };
    run({"new", "--out", (folder / "a.dat").string()});
    run({"encode", (folder / "a.dat").string(), "--image", (folder / "a.img").string()});
    const std::string image = readText(folder / "a.img");
    ASSERT_EQ(image.size(), static_cast<std::size_t>(image_map::kImageSize));
    // The model name field is 7 bytes, so "KORVE" is padded with two NULs.
    EXPECT_EQ(image.substr(image_map::kModelName.address, 7), std::string("KORVE\0\0", 7));
    EXPECT_EQ(image.substr(image_map::kDataVersion.address, 4), "V102");

    run({"decode", (folder / "a.img").string(), "--out", (folder / "b.dat").string()});
    EXPECT_TRUE(fs::exists(folder / "b.fre"));
    run({"encode", (folder / "b.dat").string(), "--image", (folder / "b.img").string()});
    EXPECT_EQ(readText(folder / "b.img"), image);
}

// A 5-byte file is refused with its size against 11264, and no document is written.
TEST(CliCodecTest, AFileOfAnotherSizeIsNoImage) {
    TempFolder folder;
    { std::ofstream(folder / "short.img", std::ios::binary) << "12345"; }
    const CliRun r = RunCli({"decode", (folder / "short.img").string(), "--out", (folder / "x.dat").string()}, folder.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("holds 5 bytes; a memory image has 11264"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder / "x.dat"));

    // An endless device is refused before it is read.
    RunExtras shortWait;
    // The 10-second timeout bounds the run in case /dev/zero were read without end.
    shortWait.timeoutSeconds = 10;
    const CliRun endless = RunCli({"decode", "/dev/zero", "--out", (folder / "x.dat").string()}, folder.path(),
                                  shortWait);
    EXPECT_EQ(endless.status, 1);
    EXPECT_NE(endless.err.find("/dev/zero: it is not a file"), std::string::npos) << endless.err;
}

}  // namespace
}  // namespace tovel::e2e
