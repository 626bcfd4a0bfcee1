// tovel-cli new and dump as a user runs them, with and without the templates
// installed beside the program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <fstream>

#include "cli_run.h"
#include "document/channel_table.h"
#include "document/document_files.h"
#include "freq/tones.h"

namespace tovel::e2e {
namespace {

namespace fs = std::filesystem;

// Runs dump with the given program copy rather than RunCli, so a test on a bare copy also dumps
// with that copy. Failures are recorded without stopping the test. If the output is not JSON, the
// returned object is empty, so later lookups fail as wrong values instead of crashing.
QJsonObject dumpOf(const fs::path& program, const fs::path& file, const TempFolder& folder) {
    CliRun dump = runProgramAt(program, {"dump", file.string()}, folder.path());
    EXPECT_EQ(dump.status, 0) << dump.err;
    QJsonParseError error{};
    QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(dump.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json.object();
}

// a.dat (with a.fre) and its memory image a.img in the folder, for the verbs
// that write a document from either.
bool makeDocumentAndImage(const TempFolder& folder) {
    // The && short-circuits: encode runs only if new succeeded. new also writes a.fre beside
    // a.dat, and a.img is the image the decode cases read.
    return RunCli({"new", "--out", (folder / "a.dat").string()}, folder.path()).status == 0 &&
           RunCli({"encode", (folder / "a.dat").string(), "--image", (folder / "a.img").string()}, folder.path())
                   .status == 0;
}

TEST(CliDocument, NewWithoutATemplateHoldsTheDefaults) {
    TempFolder folder;
    // The program alone, with no installation tree beside it.
    fs::create_directories(folder / "bare");
    // A copy alone in "bare" has no installation tree beside it, so new falls back to its built-in
    // defaults instead of a template.
    const fs::path program = folder / "bare" / "tovel-cli";
    fs::copy_file(programPathOf("tovel-cli"), program);
    CliRun made = runProgramAt(program, {"new", "--out", (folder / "new.dat").string()}, folder.path());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(fs::file_size(folder / "new.dat"), 1753u);
    // The channel file scales with the two default channels: 2 × 108 = 216 bytes.
    EXPECT_EQ(fs::file_size(folder / "new.fre"), 2u * 108);

    const QJsonObject dump = dumpOf(program, folder / "new.dat", folder);
    const QJsonArray channels = dump["channels"].toArray();
    ASSERT_EQ(channels.size(), 2);
    EXPECT_EQ(channels[0].toObject()["channelNumber"].toInt(), 1);
    EXPECT_EQ(channels[1].toObject()["channelNumber"].toInt(), 521);
    for (const auto& value : channels) {
        const QJsonObject c = value.toObject();
        EXPECT_EQ(c["rxFrequency"].toString(), "02786000");
        EXPECT_EQ(c["rogerBeepEntry"].toInt(), 1);
        // Fixed-width fields keep their raw padding in the dump, here seven NUL characters.
        EXPECT_EQ(c["offsetFrequency"].toString(), QString(7, QChar(0)));
    }
    const QJsonObject doc = dump["document"].toObject();
    const QJsonObject opt = doc["optFeatures"].toObject();
    EXPECT_EQ(doc["dataVersion"].toString(), "V102");
    EXPECT_EQ(doc["channelCount"].toInt(), 2);
    EXPECT_EQ(doc["rogerBeepFunction"].toInt(), 1);
    EXPECT_EQ(opt["currentGroup"].toInt(), 3);
    EXPECT_EQ(opt["timeoutTimerSeconds"].toInt(), 4);
    // The trailing NUL is part of the field and survives the dump, like the padding in
    // offsetFrequency.
    EXPECT_EQ(opt["powerOnMessage"].toString(), QString("        tq2751 ") + QChar(0));
    EXPECT_EQ(opt["modeGroupChannel"].toArray()[4].toInt(), 9);
    EXPECT_EQ(opt["commonChannel"].toObject()["rogerBeepEntry"].toInt(), 1);
    EXPECT_EQ(doc["modelInfo"].toObject()["modelName"].toString(), "KORVE  ");
    EXPECT_EQ(doc["modelInfo"].toObject()["bandCode"].toInt(), 1);
    EXPECT_EQ(doc["groupNames"].toArray()[1].toString(), "UK    ");
    EXPECT_EQ(doc["groupValid"].toArray().size(), 14);
    EXPECT_EQ(doc["keySettings"].toArray()[0].toInt(), 10);
    EXPECT_EQ(doc["dtmf"].toObject()["idCode"].toString(), "000       ");
    EXPECT_EQ(doc["testFrequencies"].toArray()[0].toObject()["first"].toString(), "43510000");
    const QJsonArray patterns = doc["rogerBeepPatterns"].toArray();
    ASSERT_EQ(patterns.size(), 8);
    EXPECT_EQ(patterns[3].toObject()["steps"].toArray()[4].toObject()["tone"].toInt(), 192);
}

TEST(CliDocument, NewUsesTheInstalledTemplate) {
    TempFolder folder;
    // RunCli runs the built program where it is installed, so new finds the template and its
    // channel plans.
    CliRun made = RunCli({"new", "--out", (folder / "t.dat").string()}, folder.path());
    ASSERT_EQ(made.status, 0) << made.err;
    const QJsonObject dump = dumpOf(programPathOf("tovel-cli"), folder / "t.dat", folder);
    const QJsonArray channels = dump["channels"].toArray();
    EXPECT_GT(channels.size(), 2) << "the template's channel plans";
    EXPECT_EQ(channels[0].toObject()["channelNumber"].toInt(), 1);
}

// The file and the reason are said, and said once: the message and the
// verb's own failure line do not both carry the reason.
TEST(CliDocument, UnreadableFilesNameTheFileAndTheReasonOnce) {
    TempFolder folder;
    // Counts non-overlapping matches, resuming the search just past each one. A line that gives
    // the reason twice counts 2 and fails.
    auto timesIn = [](const std::string& text, const std::string& part) {
        int n = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
        return n;
    };
    const std::string missing = (folder / "missing.dat").string();
    CliRun run = RunCli({"dump", missing}, folder.path());
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(timesIn(run.err, missing + ": no such file"), 1) << run.err;

    // The text is 22 bytes, which is the length the message must report. That is far too short for
    // a document, so both verbs must refuse it.
    std::ofstream(folder / "short.dat") << "V102 and not much else";
    for (const char* verb : {"dump", "list"}) {
        run = RunCli({verb, (folder / "short.dat").string()}, folder.path());
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(timesIn(run.err, "short.dat: the file is 22 bytes long"), 1) << verb << ": " << run.err;
        // A refused file must print nothing on stdout, not even a partial table or JSON.
        EXPECT_TRUE(run.out.empty());
    }
}

// Every verb that writes a document refuses a name whose channel file would be
// the document file itself, before it writes anything or talks to a radio.
TEST(CliDocument, EveryVerbThatWritesADocumentRefusesANameEndingInFre) {
    TempFolder folder;
    ASSERT_TRUE(makeDocumentAndImage(folder));
    const std::string precious = "these bytes must survive";
    const std::string target = (folder / "x.fre").string();
    // The port path does not exist. If read got as far as opening the port, its error would name
    // ttyNONE, which the check below rules out.
    const std::vector<std::vector<std::string>> runs = {
        {"new", "--out", target},
        {"decode", (folder / "a.img").string(), "--out", target},
        {"read", "--port", (folder / "ttyNONE").string(), "--out", target},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        { std::ofstream(target, std::ios::binary) << precious; }
        const CliRun run = RunCli(args, folder.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(target), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("\"fre\""), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("ttyNONE"), std::string::npos) << "refused before the port: " << run.err;
        // Unchanged bytes show that the refusal came before any write to the target.
        EXPECT_EQ(readText(target), precious);
    }
}

// A name without ".dat" gets it, so the pair is NAME.dat + NAME.fre, never "radio" + "rafre".
TEST(CliDocument, ADocumentNameWithoutDatGetsIt) {
    TempFolder folder;
    ASSERT_TRUE(makeDocumentAndImage(folder));
    // "image.v2" has an extension other than .dat. The program appends ".dat" instead of replacing
    // ".v2", giving image.v2.dat and image.v2.fre.
    const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
        {{"new", "--out", (folder / "radio").string()}, "radio"},
        {{"decode", (folder / "a.img").string(), "--out", (folder / "image.v2").string()}, "image.v2"},
    };
    for (const auto& [args, name] : runs) {
        SCOPED_TRACE(args.front());
        const CliRun run = RunCli(args, folder.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(fs::file_size(folder / (name + ".dat")), 1753u);
        EXPECT_TRUE(fs::exists(folder / (name + ".fre")));
        // The bare name itself must not be created as a file.
        EXPECT_FALSE(fs::exists(folder / name));
        // The success line names both files.
        EXPECT_NE(run.err.find((folder / (name + ".dat")).string() + " and " + (folder / (name + ".fre")).string()),
                  std::string::npos)
            << run.err;
    }
    EXPECT_FALSE(fs::exists(folder / "rafre"));
}

// new, decode and read leave an existing document alone unless --force is given,
// and say so before anything is written or a port is opened.
TEST(CliDocument, AnExistingDocumentIsReplacedOnlyWithForce) {
    TempFolder folder;
    ASSERT_TRUE(makeDocumentAndImage(folder));
    const std::string precious = "these bytes must survive";
    const std::vector<std::vector<std::string>> verbs = {
        {"new"},
        {"decode", (folder / "a.img").string()},
        {"read", "--port", (folder / "ttyNONE").string()},
    };
    // Either file of the pair counts: the channel file alone is part of a document too.
    for (const std::string existing : {"x.dat", "x.fre"}) {
        // args is taken by value so appending --out does not grow the shared verbs list across
        // rounds.
        for (auto args : verbs) {
            SCOPED_TRACE(args.front() + " over " + existing);
            fs::remove(folder / "x.dat");
            fs::remove(folder / "x.fre");
            std::ofstream(folder / existing, std::ios::binary) << precious;
            // The --out name "x" has no ".dat", so the program must derive both x.dat and x.fre
            // and notice whichever one exists.
            args.insert(args.end(), {"--out", (folder / "x").string()});
            const CliRun run = RunCli(args, folder.path());
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find((folder / existing).string() + " exists already"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
            // read must refuse before touching the nonexistent port, just as new and decode refuse
            // before writing.
            EXPECT_EQ(run.err.find("ttyNONE"), std::string::npos) << "refused before the port: " << run.err;
            EXPECT_EQ(readText(folder / existing), precious);
        }
    }
    // read is left out because with --force it would go on to the missing port. After the loop
    // only x.fre exists; forced new replaces it, then forced decode replaces the x.dat that new
    // just wrote.
    for (const auto& args : {std::vector<std::string>{"new"}, std::vector<std::string>{"decode", (folder / "a.img").string()}}) {
        SCOPED_TRACE(args.front() + " --force");
        std::vector<std::string> forced = args;
        forced.insert(forced.end(), {"--out", (folder / "x.dat").string(), "--force"});
        const CliRun run = RunCli(forced, folder.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(fs::file_size(folder / "x.dat"), 1753u);
    }
}

// A document with known channels, written with the program's own document code.
fs::path writeKnownDocument(const TempFolder& folder, const std::string& group3Name = "HAM") {
    // The document is built in-process with the program's own code. The prompt answers Ok to
    // anything, and the message lookup returns empty text.
    UnattendedPrompt prompt(Answer::Ok);
    Messenger messages(prompt, [](int) { return std::string(); });
    const VersionRules versions = VersionRules::ownOnly();
    DocumentSession session;
    // The template folder named here does not exist, so createNewDocument yields the built-in
    // defaults.
    DocumentContext ctx{session, messages, versions, folder / "no-templates"};
    createNewDocument(ctx);  // the defaults: channels 1 and 521 at 27.86 MHz
    Document& doc = session.working;
    doc.record.groupNames[3] = group3Name;
    EXPECT_TRUE(NewChannel(doc, 121, "27.60125", session.band));
    // FindChannel is dereferenced unchecked. It relies on NewChannel having succeeded just above.
    ChannelRecord& c = doc.slots[*FindChannel(doc, 121)];
    // Finds a tone's index by matching its displayed text, starting at 1. It returns 0 when no
    // text matches.
    auto toneIndex = [](const std::string& text) {
        for (int i = 1; i < kToneCount; ++i)
            if (toneText(i, "") == text) return i;
        return 0;
    };
    c.rxTone = static_cast<int16_t>(toneIndex("100.0"));
    c.txTone = static_cast<int16_t>(toneIndex("D023N"));
    // These raw values appear in the list line below: shift 2 shows "+", offset "0010000" shows
    // 0.10000, modulation 1 shows FM, power level 2 shows 55 W, scanSkip 1 shows yes, busyLockout
    // 1 shows Carrier.
    c.shiftDirection = 2;
    c.offsetFrequency = "0010000";
    c.modulation = 1;
    c.fmPowerLevel = 2;
    c.scanSkip = 1;
    c.busyLockout = 1;
    const fs::path path = folder / "known.dat";
    EXPECT_TRUE(writeDocumentFile(ctx, path.string()));
    return path;
}

TEST(CliDocument, ListShowsTheChannelsAsTheProgramDoes) {
    TempFolder folder;
    const fs::path document = writeKnownDocument(folder);
    const CliRun table = RunCli({"list", document.string()}, folder.path());
    ASSERT_EQ(table.status, 0) << table.err;
    // Only the groups that hold channels, with their names.
    EXPECT_NE(table.out.find("Group 0 -- "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Group 3 -- HAM (1 channel)\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("Group 13 -- VFO"), std::string::npos) << table.out;
    // Group 1 holds no channel, so it must have no header.
    EXPECT_EQ(table.out.find("Group 1 "), std::string::npos) << table.out;
    EXPECT_EQ(table.out.find('\0'), std::string::npos) << "no padding";
    // Channel 121's line, word by word, and every line of a group as wide as its header.
    const std::size_t at = table.out.find("  121  ");
    ASSERT_NE(at, std::string::npos) << table.out;
    const std::string line = table.out.substr(at, table.out.find('\n', at) - at);
    std::istringstream words(line);
    std::vector<std::string> got;
    // Splitting on whitespace compares the fields regardless of column widths. Alignment is
    // checked separately below.
    for (std::string w; words >> w;) got.push_back(w);
    EXPECT_EQ(got, (std::vector<std::string>{"121", "27.60125", "+", "0.10000", "100.0", "D023N", "FM", "55", "W",
                                             "yes", "Carrier"}))
        << line;
    // Aligned: the tone stands under its column's header.
    const std::size_t lineStart = table.out.rfind('\n', at) + 1;
    const std::size_t headerStart = table.out.rfind('\n', table.out.rfind("CH", at)) + 1;
    // The offset of "DECODE" within the header line must equal the offset of "100.0" within the
    // channel's line. Both are measured from their own line starts.
    EXPECT_EQ(table.out.find("DECODE", headerStart) - headerStart, table.out.find("100.0", at) - lineStart)
        << table.out;

    const CliRun json = RunCli({"list", document.string(), "--json"}, folder.path());
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonObject all = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    const QJsonArray groups = all["groups"].toArray();
    // JSON holds only the non-empty groups, in order 0, 3, 13, so index 1 is the HAM group.
    ASSERT_EQ(groups.size(), 3) << json.out;
    const QJsonObject ham = groups[1].toObject();
    EXPECT_EQ(ham["group"].toInt(), 3);
    EXPECT_EQ(ham["name"].toString(), "HAM");
    const QJsonObject c = ham["channels"].toArray()[0].toObject();
    EXPECT_EQ(c, (QJsonObject{{"channel", 121}, {"rx", "27.60125"}, {"shift", "+"}, {"offset", "0.10000"},
                              {"decode", "100.0"}, {"encode", "D023N"}, {"mode", "FM"}, {"power", "55 W"},
                              {"skip", true}, {"lockout", "Carrier"}}));
    // The default channel has no decode tone set, shown as "OFF".
    EXPECT_EQ(groups[0].toObject()["channels"].toArray()[0].toObject()["decode"].toString(), "OFF");
}

// A group named "业余2" on a Chinese PC is kept in GBK; list reads it in the
// code page asked for, else the one set in mysetup.ini, else the language's.
TEST(CliDocument, ListReadsGroupNamesInTheirCodePage) {
    TempFolder folder;
    // The name is passed as raw bytes, four bytes then '2', with no conversion, so the document
    // holds them unchanged.
    const fs::path document = writeKnownDocument(folder, "\xD2\xB5\xD3\xE0" "2");
    const fs::path setup = folder / "language" / "mysetup.ini";
    fs::create_directories(setup.parent_path());
    // Each call rewrites mysetup.ini. TOVEL_INSTALL_ROOT makes the program read that file from the
    // test folder. Clearing LC_ALL and LC_MESSAGES leaves LANG alone to set the locale.
    auto listed = [&](std::vector<std::string> options, const std::string& lang, const std::string& mysetup) {
        std::ofstream(setup, std::ios::trunc) << mysetup;
        RunExtras extras;
        extras.environment = {"TOVEL_INSTALL_ROOT=" + folder.path().string(), "LANG=" + lang, "LC_ALL=",
                              "LC_MESSAGES="};
        options.insert(options.begin(), {"list", document.string(), "--json"});
        return RunCli(options, folder.path(), extras);
    };
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* lang;
        const char* mysetup;
        // The expected name, as UTF-8 after the program converts the bytes.
        const char* shown;
    } cases[] = {
        {"--encoding gbk", {"--encoding", "gbk"}, "en_US.UTF-8", "", "业余2"},
        {"--encoding cp1252", {"--encoding", "CP1252"}, "zh_CN.UTF-8", "", "ÒµÓà2"},
        {"--encoding utf-8", {"--encoding", "utf-8"}, "zh_CN.UTF-8", "", "ҵ\uFFFD\uFFFD2"},
        {"Chinese locale", {}, "zh_CN.UTF-8", "", "业余2"},
        {"English locale", {}, "en_US.UTF-8", "", "ÒµÓà2"},
        {"the program's language", {}, "en_US.UTF-8", "[language]\nCurrentLanguage=2\n", "业余2"},
        {"set in mysetup.ini", {}, "zh_CN.UTF-8", "[text]\ncodepage=latin1\n", "ÒµÓà2"},
    };
    for (const auto& c : cases) {
        const CliRun run = listed(c.options, c.lang, c.mysetup);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        const QJsonObject all = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        // Group 3 sits at index 1 of the groups array in every case.
        EXPECT_EQ(all["groups"].toArray()[1].toObject()["name"].toString(), QString::fromUtf8(c.shown)) << c.name;
    }
    // The plain table decodes the same name, and its header still gives the channel count.
    const CliRun table = RunCli({"list", document.string(), "--encoding", "gbk"}, folder.path());
    EXPECT_NE(table.out.find("Group 3 -- 业余2 (1 channel)\n"), std::string::npos) << table.out;

    const CliRun wrong = RunCli({"list", document.string(), "--encoding", "big5"}, folder.path());
    EXPECT_EQ(wrong.status, 1);
    // An unknown code page stops the run with status 1 and the rejected name quoted, before
    // anything is listed.
    EXPECT_NE(wrong.err.find("--encoding: \"big5\" is no code page"), std::string::npos) << wrong.err;
    EXPECT_TRUE(wrong.out.empty());
}

}  // namespace
}  // namespace tovel::e2e
