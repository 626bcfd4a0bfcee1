// What the programs tell about themselves: the help of each verb, --version,
// and one line with status 2 for a wrong command line.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli_run.h"

namespace tovel::e2e {
namespace {

// Each verb's help names the verb, lists its own options only (none of the
// toolkit's) and stands on its own, without the desktop program's menus.
TEST(CliHelp, EachVerbsHelpNamesTheVerbAndOnlyItsOptions) {
    TempFolder folder;
    const std::vector<std::string> verbs{"new", "list", "dump", "read", "write", "info",
                                         "encode", "decode", "tones", "backups", "diff", "export-csv", "import-csv"};
    for (const std::string& verb : verbs) {
        SCOPED_TRACE(verb);
        const CliRun run = RunCli({verb, "--help"}, folder.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind("tovel-cli " + verb + " [options]", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("--help"), std::string::npos) << run.out;
        for (const char* foreign : {"--help-all", "Qt", "Usage:", "command", "window", "the program's"})
            EXPECT_EQ(run.out.find(foreign), std::string::npos) << foreign << " in\n" << run.out;
    }
    // The information block needs no factory mode; the memory transfers offer it.
    EXPECT_EQ(RunCli({"info", "--help"}, folder.path()).out.find("--factory"), std::string::npos);
    EXPECT_NE(RunCli({"read", "--help"}, folder.path()).out.find("--factory"), std::string::npos);
    EXPECT_NE(RunCli({"new", "--help"}, folder.path()).out.find("--force"), std::string::npos);
}

// --help and --version of each program need no display; a wrong option or a
// missing value is one line on stderr and status 2, before any window opens.
TEST(ProgramCommandLines, HelpVersionAndWrongOptions) {
    TempFolder folder;
    RunExtras noDisplay;
    noDisplay.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"};
    struct Case {
        const char* program;
        std::vector<std::string> args;
        int status;
        const char* says;  // in stdout for status 0, else the one line on stderr
    };
    const std::vector<Case> cases{
        {"tovel-cps", {"--help"}, 0, "--install-root <DIR>"},
        {"tovel-cps", {"--version"}, 0, "tovel-cps 1."},
        {"tovel-cps", {"--bogus"}, 2, "tovel-cps: Unknown option 'bogus'."},
        {"tovel-cps", {"--install-root"}, 2, "tovel-cps: Missing value after '--install-root'."},
        {"tovel-cps", {"a.dat", "b.dat"}, 2, "tovel-cps: give at most one document."},
        {"tovel-cli", {"--version"}, 0, "tovel-cli 1."},
        {"tovel-cli", {"--bogus"}, 2, "tovel-cli: unknown option '--bogus'."},
        {"tovel-cli", {"list", "--bogus"}, 2, "tovel-cli list: Unknown option 'bogus'."},
        {"tovel-cli", {"new", "--out"}, 2, "tovel-cli new: Missing value after '--out'."},
        {"tovel-radio-sim", {"--version"}, 0, "tovel-radio-sim 1."},
        {"tovel-radio-sim", {"--help"}, 0, "--data-version <TEXT>"},
        {"tovel-radio-sim", {"--bogus"}, 2, "tovel-radio-sim: Unknown option 'bogus'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args.front());
        const CliRun run = runProgramAt(programPathOf(c.program), c.args, folder.path(), noDisplay);
        EXPECT_EQ(run.status, c.status) << run.err;
        const std::string& said = c.status == 0 ? run.out : run.err;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        if (c.status != 0) EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
}  // namespace tovel::e2e
