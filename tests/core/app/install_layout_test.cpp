#include <gtest/gtest.h>

#include "app/install_layout.h"
#include "base/ini.h"
#include "support/temp_folder.h"

namespace tovel {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

TEST(InstallLayout, InstalledProgramsFindTheSharedTreeAndStagedOnesTheirParent) {
    TempFolder folder;
    writeFile(folder / "usr/share/tovel-cps/Version.ini", "[Version]\n");
    fs::create_directories(folder / "usr/bin");
    fs::create_directories(folder / "stage/bin");

    const InstallLayout installed = locateInstallation(folder / "usr/bin");
    EXPECT_EQ(installed.programFolder, folder / "usr/share/tovel-cps");
    EXPECT_EQ(installed.installationRoot, folder / "usr/share/tovel-cps");

    // A build's tree has no share/ folder: everything stays beside the programs.
    const InstallLayout staged = locateInstallation(folder / "stage/bin");
    EXPECT_EQ(staged.programFolder, folder / "stage/bin");
    EXPECT_EQ(staged.installationRoot, folder / "stage");

    // share/tovel-cps without Version.ini is no installation of ours.
    fs::create_directories(folder / "stage/share/tovel-cps");
    EXPECT_EQ(locateInstallation(folder / "stage/bin").programFolder, folder / "stage/bin");
}

// The tests run as root, who may write any file: a tree that cannot be
// written, and a configuration folder that cannot be made, lie below a
// regular file.
class SettingsFileChoiceTest : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path writableTree() {
        writeFile(folder / "tree/language/mysetup.ini", "[language]\nIsFirstRun=1\n");
        return folder / "tree/language/mysetup.ini";
    }
    fs::path lockedTree() {
        if (!fs::exists(folder / "locked")) writeFile(folder / "locked", "a file where the tree should be");
        return folder / "locked/language/mysetup.ini";
    }
    fs::path config() const { return folder / "home/.config/tovel-cps"; }
};

TEST_F(SettingsFileChoiceTest, AWritableTreeKeepsItsOwnFileAndLeavesTheUserFolderAlone) {
    const fs::path installed = writableTree();
    const SettingsFileChoice choice = chooseSettingsFile(installed, config(), true);
    EXPECT_EQ(choice.file, installed);
    EXPECT_TRUE(choice.writable);
    EXPECT_FALSE(fs::exists(config()));
    EXPECT_EQ(readFile(installed), "[language]\nIsFirstRun=1\n") << "checking wrote nothing";
}

TEST_F(SettingsFileChoiceTest, AWritableTreeWithoutTheFileYetKeepsIt) {
    // Writing makes the missing folder and file, as it always did.
    fs::create_directories(folder / "empty-root");
    const fs::path installed = folder / "empty-root/language/mysetup.ini";
    const SettingsFileChoice choice = chooseSettingsFile(installed, config(), true);
    EXPECT_EQ(choice.file, installed);
    EXPECT_TRUE(choice.writable);
    EXPECT_FALSE(fs::exists(folder / "empty-root/language")) << "checking created nothing";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "empty-root"), fs::directory_iterator()), 0);
}

TEST_F(SettingsFileChoiceTest, ALockedTreeSendsTheSettingsToTheUserFolder) {
    const SettingsFileChoice choice = chooseSettingsFile(lockedTree(), config(), true);
    EXPECT_EQ(choice.file, config() / "mysetup.ini");
    EXPECT_TRUE(choice.writable);
    EXPECT_TRUE(writeProfileString(choice.file, "language", "CurrentLanguage", "2"));

    // Later starts, and the command line (which never creates it), read the same copy.
    writeFile(config() / "mysetup.ini", "[ports]\nCOM3=/dev/ttyUSB7\n");
    for (bool seed : {true, false}) {
        const SettingsFileChoice again = chooseSettingsFile(lockedTree(), config(), seed);
        EXPECT_EQ(again.file, config() / "mysetup.ini") << seed;
        EXPECT_TRUE(again.writable);
    }
}

TEST_F(SettingsFileChoiceTest, WithNothingWritableTheInstalledFileIsReadAndMarkedReadOnly) {
    writeFile(folder / "home/.config", "a file where the folder should be");
    const SettingsFileChoice choice = chooseSettingsFile(lockedTree(), config(), true);
    EXPECT_EQ(choice.file, lockedTree());
    EXPECT_FALSE(choice.writable);

    // Without seeding (the command line) nothing is created, and without a folder none is tried.
    const SettingsFileChoice unseeded = chooseSettingsFile(lockedTree(), folder / "fresh", false);
    EXPECT_EQ(unseeded.file, lockedTree());
    EXPECT_FALSE(fs::exists(folder / "fresh"));
    EXPECT_FALSE(chooseSettingsFile(lockedTree(), {}, true).writable);
}

}  // namespace
}  // namespace tovel
