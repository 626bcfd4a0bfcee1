// tovel-cli export-csv and import-csv as a user runs them.
#include <gtest/gtest.h>

#include <fstream>

#include "cli_run.h"

namespace tovel::e2e {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" exactly as written.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// rfind with position 0 checks that the export starts with this header.
TEST(CliCsv, ExportedListEditedAndImportedComesBackInTheNextExport) {
    TempFolder folder;
    const fs::path dat = folder / "a.dat", csv = folder / "a.csv";
    ASSERT_EQ(RunCli({"new", "--out", dat.string()}, folder.path()).status, 0);
    const CliRun exported = RunCli({"export-csv", dat.string(), "--out", csv.string()}, folder.path());
    ASSERT_EQ(exported.status, 0) << exported.err;
    const std::string list = readText(csv);
    ASSERT_EQ(list.rfind("channel,group,position,isEmpty,scanSkip,rxFrequency,rxTone,txTone,", 0), 0u) << list;

    // A spreadsheet's copy: ";" separated, CRLF, a byte-order mark, only some columns.
    writeText(csv, "\xEF\xBB\xBF" "channel;rxFrequency;rxTone;txTone\r\n201;27,20500;67.0;67.0\r\n");
    // The import must accept ';' separators, the decimal comma in "27,20500", a byte-order mark,
    // CRLF and a subset of columns.
    const CliRun imported = RunCli({"import-csv", csv.string(), "--into", dat.string()}, folder.path());
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("Channels added: 1\n"), std::string::npos) << imported.out;

    const fs::path again = folder / "b.csv";
    ASSERT_EQ(RunCli({"export-csv", dat.string(), "--out", again.string()}, folder.path()).status, 0);
    // The next export shows channel 201 in the program's own form: commas, a dot in the frequency,
    // and group 5, position 1, which the imported row did not give.
    EXPECT_NE(readText(again).find("\n201,5,1,0,0,27.20500,67.0,67.0,"), std::string::npos) << readText(again);

    // An existing list is replaced only with --force.
    EXPECT_EQ(RunCli({"export-csv", dat.string(), "--out", again.string()}, folder.path()).status, 1);
    // --force lets the common format replace the existing list. A common row keeps 27.20500 and
    // 67.0 with TSQL and AM.
    const CliRun common =
        RunCli({"export-csv", dat.string(), "--out", again.string(), "--format", "common", "--force"}, folder.path());
    ASSERT_EQ(common.status, 0) << common.err;
    EXPECT_NE(readText(again).find("\n201,,27.20500,,,TSQL,,67.0,,,,,AM,,,4W,,,,,\n"), std::string::npos)
        << readText(again);
}

TEST(CliCsv, RefusedRowsLeaveTheDocumentUnchangedUnlessSkipped) {
    TempFolder folder;
    const fs::path dat = folder / "a.dat", csv = folder / "common.csv";
    ASSERT_EQ(RunCli({"new", "--out", dat.string()}, folder.path()).status, 0);
    const std::string before = readText(dat) + readText(folder / "a.fre");
    const auto channelBytes = fs::file_size(folder / "a.fre");
    writeText(csv,
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq\n"
              "300,,27.20500,,,Tone,88.5,\n"
              "301,,145.00000,,,,,\n");

    const CliRun refused = RunCli({"import-csv", csv.string(), "--into", dat.string()}, folder.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("Line 3, Frequency \"145.00000\": outside the band"), std::string::npos) << refused.out;
    EXPECT_NE(refused.err.find("--skip-refused"), std::string::npos) << refused.err;
    // The refused import left both document files byte for byte as they were.
    EXPECT_EQ(readText(dat) + readText(folder / "a.fre"), before);

    const CliRun skipped =
        RunCli({"import-csv", csv.string(), "--into", dat.string(), "--skip-refused"}, folder.path());
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    // With --skip-refused only channel 300 is added, and the .fre file grows by 108 bytes for it.
    EXPECT_EQ(fs::file_size(folder / "a.fre"), channelBytes + 108);  // channel 300 added

    // The first line here holds only "Frequency", and the import refuses it as not naming the
    // columns.
    writeText(csv, "Frequency\n27.205\n");
    const CliRun unknown = RunCli({"import-csv", csv.string(), "--into", dat.string()}, folder.path());
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("first line must name the columns"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace tovel::e2e
