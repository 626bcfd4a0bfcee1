// The words for a port that does not open or is lost: the English file says
// what the program says without one, and the Chinese file fills in every
// device, group, user and command (a typo in a mark would drop them).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <functional>
#include <string>

#include "base/language.h"
#include "port_words.h"

namespace tovel {
namespace {

// One message of PortWords: say produces it from whichever PortWords it is given, so the same case
// can be run against the built-in words, the English file and the Chinese file.
struct WordsCase {
    const char* name;
    std::function<std::string(const PortWords&)> say;
    std::vector<std::string> kept;  // what the text must carry in every language
};

// Builds the facts for /dev/ttyUSB0, user ana and group dialout. The flags arrive as groupRw,
// userIn, processIn but go into the braces in the order userIn, processIn, groupRw.
PermissionFacts permission(bool groupRw, bool userIn, bool processIn) {
    return {"/dev/ttyUSB0", "ana", "dialout", userIn, processIn, groupRw};
}

// The permission rows cover four combinations: no group read/write gives "owner only"; group
// read/write with the user in the group but not the process asks for newgrp; the user not in the
// group asks for usermod; all three true falls back to "ls -l". The busy rows cover a lock file
// with its pid and name, a list of holders, one holder, and no known holder.
const WordsCase kCases[] = {
    {"no port named", [](const PortWords& w) { return w.noPortNamed(); }, {}},
    {"no such device",
     [](const PortWords& w) { return w.noSuchDevice("/dev/ttyUSB1", {"/dev/ttyS0", "/dev/ttyUSB0"}); },
     {"/dev/ttyUSB1", "/dev/ttyS0, /dev/ttyUSB0"}},
    {"no such device, no ports", [](const PortWords& w) { return w.noSuchDevice("/dev/ttyUSB1", {}); },
     {"/dev/ttyUSB1"}},
    {"cannot open", [](const PortWords& w) { return w.cannotOpen("/dev/ttyS3", "Input/output error"); },
     {"/dev/ttyS3", "Input/output error"}},
    {"not a serial device", [](const PortWords& w) { return w.notASerialDevice("/tmp/x"); }, {"/tmp/x"}},
    {"not a serial port", [](const PortWords& w) { return w.notASerialPort("/dev/null"); }, {"/dev/null"}},
    {"device gone", [](const PortWords& w) { return w.deviceGone("/dev/ttyUSB0", "No such device"); },
     {"/dev/ttyUSB0", "No such device"}},
    {"owner only", [](const PortWords& w) { return w.permissionDenied(permission(false, false, false)); },
     {"/dev/ttyUSB0", "dialout"}},
    {"joined after login", [](const PortWords& w) { return w.permissionDenied(permission(true, true, false)); },
     {"/dev/ttyUSB0", "ana", "newgrp dialout"}},
    {"not in the group", [](const PortWords& w) { return w.permissionDenied(permission(true, false, false)); },
     {"/dev/ttyUSB0", "sudo usermod -aG dialout ana"}},
    {"refused otherwise", [](const PortWords& w) { return w.permissionDenied(permission(true, true, true)); },
     {"ls -l /dev/ttyUSB0", "dialout"}},
    {"lock file of ModemManager",
     [](const PortWords& w) { return w.busy({"/dev/ttyUSB0", "/run/lock/LCK..ttyUSB0", 812, "ModemManager", {}}); },
     {"/run/lock/LCK..ttyUSB0", "812 (ModemManager)", "sudo systemctl stop ModemManager", "60-tovel-cps.rules"}},
    {"held by brltty and minicom",
     [](const PortWords& w) {
         // No lock file and pid 0 here, so only the holders list carries the detail; the kept
         // texts expect the holders joined by ", " and, with brltty among them, the apt remove
         // command.
         return w.busy({"/dev/ttyUSB0", "", 0, "", {"minicom (pid 40)", "brltty (pid 41)"}});
     },
     {"minicom (pid 40), brltty (pid 41)", "sudo apt remove brltty"}},
    {"held by a terminal program",
     [](const PortWords& w) { return w.busy({"/dev/ttyUSB0", "", 0, "", {"minicom (pid 40)"}}); },
     {"minicom (pid 40)"}},
    {"busy, holder unknown", [](const PortWords& w) { return w.busy({"/dev/ttyUSB0", "", 0, "", {}}); },
     {"/dev/ttyUSB0"}},
    {"lost", [](const PortWords& w) { return w.lost("/dev/ttyUSB0", PortLoss::Removed); }, {"/dev/ttyUSB0"}},
    {"lost reading", [](const PortWords& w) { return w.lost("/dev/ttyUSB0", PortLoss::Unreadable); }, {"/dev/ttyUSB0"}},
    {"lost writing", [](const PortWords& w) { return w.lost("/dev/ttyUSB0", PortLoss::Unwritable); }, {"/dev/ttyUSB0"}},
};

// Both language files come from the installed program folder, so the test checks the files that
// ship with the program.
TEST(PortWords, TheLanguageFilesSayWhatTheProgramSaysAndFillInEveryDetail) {
    const LanguageTable english(std::filesystem::path(TOVEL_PROGRAM_DIR) / "language", "english.ini");
    const LanguageTable chinese(std::filesystem::path(TOVEL_PROGRAM_DIR) / "language", "chinese.ini");
    // A default-constructed PortWords gives the program's built-in text; the English file must
    // reproduce it character for character.
    const PortWords builtIn;
    const PortWords inEnglish(english.lookup());
    const PortWords inChinese(chinese.lookup());
    for (const WordsCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string said = c.say(builtIn);
        EXPECT_EQ(c.say(inEnglish), said);
        const std::string zh = c.say(inChinese);
        // The Chinese text must differ from the built-in one, contain at least one Han character,
        // and keep no '%', since a leftover '%' shows that a placeholder was not filled in, for
        // example because of a typo in "%1".
        EXPECT_NE(zh, said);
        EXPECT_TRUE(QString::fromStdString(zh).contains(QRegularExpression(QStringLiteral("\\p{Han}")))) << zh;
        EXPECT_EQ(zh.find('%'), std::string::npos) << zh;
        // Each kept detail must appear verbatim in the built-in text and in the Chinese text; a
        // dropped placeholder would lose it there.
        for (const std::string& detail : c.kept) {
            EXPECT_NE(said.find(detail), std::string::npos) << said << " lacks " << detail;
            EXPECT_NE(zh.find(detail), std::string::npos) << zh << " lacks " << detail;
        }
    }
}

}  // namespace
}  // namespace tovel
