// tovel-cli tones: what a roger-beep pattern of a document plays, and its WAV file.
#include "cli_run.h"

namespace tovel::e2e {
namespace {

namespace fs = std::filesystem;

TEST(CliTonesTest, ListsThePatternAndWritesItsSound) {
    TempFolder folder;
    ASSERT_EQ(RunCli({"new", "--out", (folder / "a.dat").string()}, folder.path()).status, 0);
    // Pattern 3 of a new document: 1700 and 900 Hz by turns, seven steps of 30 ms, one pass.
    const CliRun r = RunCli({"tones", (folder / "a.dat").string(), "--pattern", "3", "--wav", (folder / "p3.wav").string()},
                            folder.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 46), "tone 1700 Hz 30 ms\ntone 900 Hz 30 ms\ntone 1700");
    EXPECT_EQ(occurrences(r.out, "\n"), 7);
    const std::string wav = readText(folder / "p3.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.size(), 44u + 2u * (44100u * 210u / 1000u));  // 210 ms of 16-bit samples
}

TEST(CliTonesTest, APatternWithNothingToPlayOrAWrongNumberIsRefused) {
    TempFolder folder;
    ASSERT_EQ(RunCli({"new", "--out", (folder / "a.dat").string()}, folder.path()).status, 0);
    struct Case {
        const char* pattern;
        const char* says;
    };
    for (const Case& c : {Case{"7", "pattern 7 has no step with a duration"},
                          Case{"9", "--pattern takes a pattern number from 1 to 8, not '9'"}}) {
        const CliRun r = RunCli({"tones", (folder / "a.dat").string(), "--pattern", c.pattern, "--wav",
                                 (folder / "x.wav").string()},
                                folder.path());
        EXPECT_EQ(r.status, 1) << c.pattern;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(folder / "x.wav"));
    }
}

}  // namespace
}  // namespace tovel::e2e
