// tovel-cli new and dump as a user runs them, with and without the templates
// installed beside the program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>

#include "cli_run.h"

namespace tovel::e2e {
namespace {

namespace fs = std::filesystem;

QJsonObject dumpOf(const fs::path& program, const fs::path& file, const TempFolder& folder) {
    CliRun dump = runProgramAt(program, {"dump", file.string()}, folder.path());
    EXPECT_EQ(dump.status, 0) << dump.err;
    QJsonParseError error{};
    QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(dump.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json.object();
}

TEST(CliDocument, NewWithoutATemplateHoldsTheDefaults) {
    TempFolder folder;
    // The program alone, with no installation tree beside it.
    fs::create_directories(folder / "bare");
    const fs::path program = folder / "bare" / "tovel-cli";
    fs::copy_file(programPathOf("tovel-cli"), program);
    CliRun made = runProgramAt(program, {"new", "--out", (folder / "new.dat").string()}, folder.path());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(fs::file_size(folder / "new.dat"), 1753u);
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
        EXPECT_EQ(c["offsetFrequency"].toString(), QString(7, QChar(0)));
    }
    const QJsonObject doc = dump["document"].toObject();
    const QJsonObject opt = doc["optFeatures"].toObject();
    EXPECT_EQ(doc["dataVersion"].toString(), "V102");
    EXPECT_EQ(doc["channelCount"].toInt(), 2);
    EXPECT_EQ(doc["rogerBeepFunction"].toInt(), 1);
    EXPECT_EQ(opt["currentGroup"].toInt(), 3);
    EXPECT_EQ(opt["timeoutTimerSeconds"].toInt(), 4);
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
    CliRun made = RunCli({"new", "--out", (folder / "t.dat").string()}, folder.path());
    ASSERT_EQ(made.status, 0) << made.err;
    const QJsonObject dump = dumpOf(programPathOf("tovel-cli"), folder / "t.dat", folder);
    const QJsonArray channels = dump["channels"].toArray();
    EXPECT_GT(channels.size(), 2) << "the template's channel plans";
    EXPECT_EQ(channels[0].toObject()["channelNumber"].toInt(), 1);
}

TEST(CliDocument, UnreadableFilesNameTheFileAndTheReason) {
    TempFolder folder;
    const std::string missing = (folder / "missing.dat").string();
    CliRun run = RunCli({"dump", missing}, folder.path());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no such file"), std::string::npos) << run.err;

    std::ofstream(folder / "short.dat") << "V102 and not much else";
    run = RunCli({"dump", (folder / "short.dat").string()}, folder.path());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("1753"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
}

// Every verb that writes a document refuses a name whose channel file would be
// the document file itself, before it writes anything or talks to a radio.
TEST(CliDocument, EveryVerbThatWritesADocumentRefusesANameEndingInFre) {
    TempFolder folder;
    ASSERT_EQ(RunCli({"new", "--out", (folder / "a.dat").string()}, folder.path()).status, 0);
    ASSERT_EQ(RunCli({"encode", (folder / "a.dat").string(), "--image", (folder / "a.img").string()}, folder.path())
                  .status,
              0);
    const std::string precious = "these bytes must survive";
    const std::string target = (folder / "x.fre").string();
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
        EXPECT_EQ(readText(target), precious);
    }
}

}  // namespace
}  // namespace tovel::e2e
