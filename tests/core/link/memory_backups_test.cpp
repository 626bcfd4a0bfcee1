// Backups of the memory image: names that read back to time, operation and
// model, the newest first, only the newest kept, and images that open again.
#include <gtest/gtest.h>

#include "link/memory_backups.h"
#include "support/link_rig.h"
#include "support/temp_folder.h"

namespace tovel::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// 2026-12-12 20:30:00 UTC.
const std::chrono::system_clock::time_point kEvening{seconds{1797107400}};

// Time text is UTC with fixed-width fields and a trailing Z, so even the zero time point keeps
// every leading zero.
TEST(MemoryBackups, NamesCarryUtcTimeOperationAndModelAndReadBack) {
    EXPECT_EQ(backupTimeText(kEvening), "20261212T203000Z");
    EXPECT_EQ(backupTimeText(std::chrono::system_clock::time_point{}), "19700101T000000Z");

    TempFolder folder;
    MemoryBackups backups(folder / "backups");  // made on the first backup
    // Each row is a seconds offset from kEvening, the operation, the model text and the expected
    // name; slash, space, dot and percent in a model become percent escapes so the name still
    // splits into its parts, and an empty model leaves an empty part.
    const struct {
        int second;
        BackupOperation operation;
        std::string model;
        const char* name;
    } cases[] = {
        {0, BackupOperation::Read, "KORVE", "20261212T203000Z-read-KORVE.img"},
        {0, BackupOperation::Write, "KORVE", "20261212T203000Z-write-KORVE.1.img"},  // within the same second
        {0, BackupOperation::Read, "KORVE", "20261212T203000Z-read-KORVE.2.img"},
        {1, BackupOperation::Write, "ZN-306", "20261212T203001Z-write-ZN-306.img"},
        {2, BackupOperation::Read, "A/B .%", "20261212T203002Z-read-A%2FB%20%2E%25.img"},
        {3, BackupOperation::Read, "", "20261212T203003Z-read-.img"},
    };
    // Rows depend on the ones before them: a name already taken in the same second gets .1, then
    // .2, counted across operations, so the table must run in this order.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kept = backups.keep(patternImage(1), c.operation, c.model, kEvening + seconds{c.second});
        ASSERT_TRUE(kept.backup) << kept.error;
        EXPECT_EQ(kept.backup->path.filename(), c.name);
        // Parsing the kept path must give back the same time text, operation and unescaped model.
        const auto read = parseBackupName(kept.backup->path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->time, backupTimeText(kEvening + seconds{c.second}));
        EXPECT_EQ(read->operation, c.operation);
        EXPECT_EQ(read->model, c.model);
    }
    // Rejected: no backup form, an unknown operation, a time with dashes, an escape without two
    // hex digits, a counter with a leading zero, and anything after .img.
    for (const char* other : {"notes.txt", "20261212T203000Z-erase-KORVE.img", "2026-12-12-read-KORVE.img",
                              "20261212T203000Z-read-KO%2.img", "20261212T203000Z-read-KORVE.01.img",
                              "20261212T203000Z-read-KORVE.img.part"})
        EXPECT_FALSE(parseBackupName(other)) << other;
}

TEST(MemoryBackups, ListsNewestFirstKeepsTheNewestAndLeavesOtherFilesAlone) {
    TempFolder folder;
    // With a limit of three, each keep drops older backups beyond it, while notes.txt, which does
    // not parse as a backup name, must survive.
    MemoryBackups backups(folder.path(), 3);
    writeFile(folder / "notes.txt", "mine");
    for (int i = 0; i < 5; ++i) {
        // Each image has its own pattern and lands a minute after the last, so the fifth, pattern
        // 4, is at +240 s.
        const auto kept = backups.keep(patternImage(static_cast<unsigned>(i)), BackupOperation::Read, "KORVE",
                                       kEvening + seconds{60 * i});
        ASSERT_TRUE(kept.backup) << kept.error;
    }
    // A second backup within the same second is the newer one.
    ASSERT_TRUE(backups.keep(patternImage(9), BackupOperation::Write, "KORVE", kEvening + seconds{240}).backup);

    // Of six backups the three oldest, at +0, +60 and +120 s, are gone; at equal time the suffixed
    // name sorts first.
    const auto list = backups.list();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].path.filename(), "20261212T203400Z-write-KORVE.1.img");
    EXPECT_EQ(list[1].path.filename(), "20261212T203400Z-read-KORVE.img");
    EXPECT_EQ(list[2].path.filename(), "20261212T203300Z-read-KORVE.img");
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));

    std::string error;
    // list[1] is the read kept from pattern 4, so opening it must give that image back.
    const auto image = MemoryBackups::open(list[1].path, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(*image, patternImage(4));
    EXPECT_EQ(fs::file_size(list[1].path), 11264u);
}

TEST(MemoryBackups, FailuresSayWhatWentWrong) {
    TempFolder folder;
    writeFile(folder / "file", "not a folder");
    // The folder cannot be made because a part of its path is a plain file.
    MemoryBackups blocked(folder / "file" / "backups");
    const auto kept = blocked.keep(patternImage(1), BackupOperation::Read, "KORVE", kEvening);
    EXPECT_FALSE(kept.backup);
    EXPECT_NE(kept.error.find("backup folder"), std::string::npos) << kept.error;
    EXPECT_TRUE(blocked.list().empty());

    std::string error;
    writeFile(folder / "short.img", "abc");
    // A file of the wrong size is refused with its byte count, a missing one as unreadable.
    EXPECT_FALSE(MemoryBackups::open(folder / "short.img", error));
    EXPECT_NE(error.find("holds 3 bytes"), std::string::npos) << error;
    EXPECT_FALSE(MemoryBackups::open(folder / "missing.img", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace tovel::testing
