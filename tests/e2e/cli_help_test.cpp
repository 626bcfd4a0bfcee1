// What tovel-cli tells about itself: the help of each verb.
#include <gtest/gtest.h>

#include "cli_run.h"

namespace tovel::e2e {
namespace {

// Each verb's help names the verb, lists its own options only (none of the
// toolkit's) and stands on its own, without the desktop program's menus.
TEST(CliHelp, EachVerbsHelpNamesTheVerbAndOnlyItsOptions) {
    TempFolder folder;
    const std::vector<std::string> verbs{"new", "list", "dump", "read", "write", "info",
                                         "encode", "decode", "tones", "backups", "export-csv", "import-csv"};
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

}  // namespace
}  // namespace tovel::e2e
