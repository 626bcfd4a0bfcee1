// tovel-cli diff: the differences between documents, images and backups.
#include "cli_run.h"
#include "link/image_map.h"

namespace tovel::e2e {
namespace {

TEST(CliDiffTest, PrintsEachDifferenceAndExitsOneWhenTheyDifferZeroWhenEqualTwoWhenUnreadable) {
    TempFolder folder;
    const auto path = [&folder](const char* name) { return (folder / name).string(); };
    ASSERT_EQ(RunCli({"new", "--out", path("a.dat")}, folder.path()).status, 0);
    ASSERT_EQ(RunCli({"encode", path("a.dat"), "--image", path("a.img")}, folder.path()).status, 0);

    // A document and its copy, an image and its copy.
    std::filesystem::copy_file(folder / "a.dat", folder / "copy.dat");
    std::filesystem::copy_file(folder / "a.fre", folder / "copy.fre");
    std::filesystem::copy_file(folder / "a.img", folder / "copy.img");
    for (const auto& [a, b] : {std::pair{"a.dat", "copy.dat"}, std::pair{"a.img", "copy.img"}}) {
        const CliRun same = RunCli({"diff", path(a), path(b)}, folder.path());
        EXPECT_EQ(same.status, 0) << same.out << same.err;
        EXPECT_EQ(same.out, "");
    }

    // Group 3 renamed and the first embedded message line changed in a copy of the image.
    std::string image = readText(folder / "a.img");
    ASSERT_EQ(image.size(), static_cast<std::size_t>(image_map::kImageSize));
    image.replace(image_map::kGroupNames.address + 3 * 8, 8, std::string("MARINA\0\0", 8));
    image.replace(image_map::kEmbeddedMessages.address, 16, "HELLO RADIO     ");
    { std::ofstream(folder / "b.img", std::ios::binary) << image; }

    const CliRun differ = RunCli({"diff", path("a.img"), path("b.img")}, folder.path());
    EXPECT_EQ(differ.status, 1) << differ.err;
    // The new document names group 3 "EC" and leaves the first message line empty.
    EXPECT_EQ(differ.out, "group 3 name: 'EC' → 'MARINA'\nembedded message line 1: '' → 'HELLO RADIO'\n");

    const std::vector<std::pair<std::vector<std::string>, std::string>> unreadable = {
        {{"diff", path("a.dat"), path("missing.dat")}, "missing.dat: no such file"},
        {{"diff", path("a.dat")}, "name two files"},
    };
    for (const auto& [args, reason] : unreadable) {
        const CliRun r = RunCli(args, folder.path());
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace tovel::e2e
