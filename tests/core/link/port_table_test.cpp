// Port numbers: the mapping in mysetup.ini wins, the rule keeps numbers stable
// while adapters come and go, and the devices the rule cannot place share the
// spare numbers without taking one that is mapped.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "base/ini.h"
#include "support/temp_folder.h"
#include "link/port_table.h"

namespace tovel {
namespace {

// A file system of a few device nodes and links.
struct FakeDevices {
    // Paths that exist as device nodes.
    std::set<std::string> nodes;
    std::map<std::string, std::string> links;  // link -> target

    // The lambdas capture this, so edits to nodes or links after facts() is called are still seen;
    // existence counts nodes and links, and resolving follows one link or returns the path itself.
    DeviceFacts facts() const {
        return {[this](const std::string& p) { return nodes.count(p) > 0 || links.count(p) > 0; },
                [this](const std::string& p) {
                    auto it = links.find(p);
                    return it == links.end() ? p : it->second;
                }};
    }
};

// Each description names its own path, so a test can tell which listed device a port took its
// description from.
std::vector<SerialDevice> listedDevices(std::initializer_list<const char*> paths) {
    std::vector<SerialDevice> out;
    for (const char* p : paths) out.push_back({p, std::string("about ") + p});
    return out;
}

// number -> path of the ports present.
std::map<int, std::string> channelNumbers(const std::vector<NumberedPort>& ports) {
    // A later port with the same number would overwrite an earlier one; the tests rely on numbers
    // being unique.
    std::map<int, std::string> out;
    for (const auto& port : ports) out[port.number] = port.path;
    return out;
}

// Blocks: ttyUSB0-7 give 1-8, ttyACM0-7 give 9-16, ttyS0-83 give 17-100; leading zeros, missing or
// extra characters, other kinds, paths outside /dev and huge indexes give no number.
TEST(PortRule, NumbersEachKindOfDeviceInItsOwnBlockAndNothingElse) {
    struct Case {
        const char* path;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"/dev/ttyUSB0", 1},   {"/dev/ttyUSB7", 8},     {"/dev/ttyUSB8", {}},  {"/dev/ttyACM0", 9},
        {"/dev/ttyACM7", 16},  {"/dev/ttyACM8", {}},    {"/dev/ttyS0", 17},    {"/dev/ttyS83", 100},
        {"/dev/ttyS84", {}},   {"/dev/ttyUSB01", {}},   {"/dev/ttyUSB", {}},   {"/dev/ttyUSB1a", {}},
        {"/dev/ttyAMA0", {}},  {"/dev/rfcomm0", {}},    {"ttyUSB0", {}},       {"/dev/pts/3", {}},
        {"/dev/ttyUSB99999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(rulePortNumber(c.path), c.number) << c.path;

    // ruleDevicePath inverts the rule for every rule number and gives an empty path just outside
    // the range.
    for (int n = 1; n < kFirstSparePort; ++n) EXPECT_EQ(rulePortNumber(ruleDevicePath(n)), n) << n;
    EXPECT_EQ(ruleDevicePath(0), "");
    EXPECT_EQ(ruleDevicePath(kFirstSparePort), "");
}

// The COM prefix ignores case; the number must be plain decimal 1-255 with no leading zero, sign,
// blank or trailing text.
TEST(PortRule, KeysOfThePortsSectionAreComAndANumberFrom1To255) {
    struct Case {
        const char* key;
        std::optional<int> number;
    };
    const Case cases[] = {{"COM1", 1},   {"com12", 12},  {"Com255", 255}, {"COM256", {}}, {"COM0", {}},
                          {"COM01", {}}, {"COM", {}},    {"COM+1", {}},   {"COM 1", {}},  {"LPT1", {}},
                          {"COM1x", {}}, {"COM99999", {}}};
    for (const Case& c : cases) EXPECT_EQ(portNumberOfKey(c.key), c.number) << c.key;
}

// A rule number depends only on the device's own name: ttyUSB1 is 2 alone or in a crowd, and the
// gap at 3 stays empty.
TEST(PortNumbers, ListedDevicesKeepTheirNumbersWhileOthersComeAndGo) {
    FakeDevices fs;
    const auto alone = channelNumbers(numberPorts(listedDevices({"/dev/ttyUSB1"}), {}, fs.facts()));
    const auto crowded = channelNumbers(numberPorts(
        listedDevices({"/dev/ttyS0", "/dev/ttyACM0", "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB3"}), {}, fs.facts()));
    EXPECT_EQ(alone, (std::map<int, std::string>{{2, "/dev/ttyUSB1"}}));
    EXPECT_EQ(crowded, (std::map<int, std::string>{{1, "/dev/ttyUSB0"},
                                                   {2, "/dev/ttyUSB1"},
                                                   {4, "/dev/ttyUSB3"},
                                                   {9, "/dev/ttyACM0"},
                                                   {17, "/dev/ttyS0"}}));
}

// ttyUSB2 is 3, ttyACM1 is 10 and ttyS1 is 18, returned sorted by number whatever the listing
// order.
TEST(PortNumbers, PortsComeInNumberOrderWithPathAndDescription) {
    FakeDevices fs;
    const auto ports = numberPorts(listedDevices({"/dev/ttyS1", "/dev/ttyUSB2", "/dev/ttyACM1"}), {}, fs.facts());
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0], (NumberedPort{3, "/dev/ttyUSB2", "about /dev/ttyUSB2", PortSource::Rule}));
    EXPECT_EQ(ports[1].number, 10);
    EXPECT_EQ(ports[2].number, 18);
}

// The mapping takes number 1, so ttyUSB0 falls to the first spare, 101, while ttyUSB1 keeps its
// rule number 2.
TEST(PortNumbers, AMappingWinsAndItsNumberIsNotGivenByTheRule) {
    FakeDevices fs;
    // The mapped node must exist for its port to be listed.
    fs.nodes = {"/dev/pts/4"};
    // Port 1 belongs to the pseudo-terminal; ttyUSB0, whose rule number it is,
    // moves to the first spare number and stays reachable.
    const auto ports =
        numberPorts(listedDevices({"/dev/ttyUSB0", "/dev/ttyUSB1"}), {{1, "/dev/pts/4"}}, fs.facts());
    EXPECT_EQ(channelNumbers(ports),
              (std::map<int, std::string>{{1, "/dev/pts/4"}, {2, "/dev/ttyUSB1"}, {101, "/dev/ttyUSB0"}}));
    EXPECT_EQ(ports.front().source, PortSource::Mapping);
    EXPECT_EQ(ports.back().source, PortSource::Spare);

    // A mapped device that is not there: the port is absent, its number stays taken.
    fs.nodes.clear();
    // Even with the mapped port absent, number 1 is not handed back to ttyUSB0.
    EXPECT_EQ(channelNumbers(numberPorts(listedDevices({"/dev/ttyUSB0"}), {{1, "/dev/pts/4"}}, fs.facts())),
              (std::map<int, std::string>{{101, "/dev/ttyUSB0"}}));
}

// The by-id link resolves to the listed ttyUSB0, which then appears once, under the mapped number
// and path but with the listed description, and loses rule number 1.
TEST(PortNumbers, AListedDeviceNamedByAMappingHasOnlyTheMappedNumber) {
    FakeDevices fs;
    fs.links["/dev/serial/by-id/usb-FTDI_A1"] = "/dev/ttyUSB0";
    const auto ports =
        numberPorts(listedDevices({"/dev/ttyUSB0", "/dev/ttyUSB1"}), {{5, "/dev/serial/by-id/usb-FTDI_A1"}}, fs.facts());
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0], (NumberedPort{2, "/dev/ttyUSB1", "about /dev/ttyUSB1", PortSource::Rule}));
    EXPECT_EQ(ports[1],
              (NumberedPort{5, "/dev/serial/by-id/usb-FTDI_A1", "about /dev/ttyUSB0", PortSource::Mapping}));
}

// Spares start at 101 and skip the mapped 102; ttyUSB8 and up are outside the rule, and ttyUSB10
// follows ttyUSB9, so number tails in names are ordered by value.
TEST(PortNumbers, DevicesOutsideTheRuleShareTheSpareNumbersInNameOrder) {
    FakeDevices fs;
    fs.nodes = {"/dev/pts/9"};
    const auto ports = numberPorts(
        listedDevices({"/dev/ttyUSB10", "/dev/rfcomm0", "/dev/ttyUSB8", "/dev/ttyAMA0", "/dev/ttyUSB9"}),
        {{102, "/dev/pts/9"}}, fs.facts());
    EXPECT_EQ(channelNumbers(ports), (std::map<int, std::string>{{101, "/dev/rfcomm0"},
                                                          {102, "/dev/pts/9"},
                                                          {103, "/dev/ttyAMA0"},
                                                          {104, "/dev/ttyUSB8"},
                                                          {105, "/dev/ttyUSB9"},
                                                          {106, "/dev/ttyUSB10"}}));
}

// Spares run from 101 to 255, 155 numbers, so ttyX0 to ttyX154 get one in name order and the other
// 45 devices get none.
TEST(PortNumbers, DevicesBeyondPort255StayUnnumbered) {
    FakeDevices fs;
    std::vector<SerialDevice> many;
    for (int i = 0; i < 200; ++i) many.push_back({"/dev/ttyX" + std::to_string(i), ""});
    const auto ports = numberPorts(many, {}, fs.facts());
    ASSERT_EQ(ports.size(), static_cast<std::size_t>(kMaxPortNumber - kFirstSparePort + 1));
    EXPECT_EQ(ports.back().number, kMaxPortNumber);
    EXPECT_EQ(ports.back().path, "/dev/ttyX154");
}

// Only [Ports] counts; comments, empty values, invalid keys and the same keys in other sections
// are skipped, values lose blanks and quotes, the first of duplicate keys wins, and a missing file
// gives no mappings.
TEST(PortMappings, ReadFromThePortsSectionOfTheSettingsFile) {
    testing::TempFolder folder;
    const auto file = folder.path() / "mysetup.ini";
    std::ofstream(file) << "[language]\nCOM7=/dev/not-this\n"
                           "[Ports]\n; the demo radio\ncom3 = /dev/pts/3 \nCOM4=\nCOM3=/dev/second\n"
                           "LPT1=/dev/lp0\nCOM0=/dev/zero\nCOM12=\"/dev/serial/by-id/usb-x\"\n"
                           "[other]\nCOM5=/dev/ttyUSB4\n";
    EXPECT_EQ(readPortMappings(file),
              (std::vector<PortMapping>{{3, "/dev/pts/3"}, {12, "/dev/serial/by-id/usb-x"}}));
    EXPECT_TRUE(readPortMappings(folder.path() / "missing.ini").empty());
}

class PortTableTest : public ::testing::Test {
protected:
    // The device list is fetched through the lambda at each call, so later changes to listed reach
    // the same table.
    PortTable table() {
        return PortTable([this] { return listed; }, file, fs.facts());
    }
    testing::TempFolder folder;
    // The settings file does not exist yet, so a new table starts with no mappings.
    std::filesystem::path file = folder.path() / "language" / "mysetup.ini";
    std::vector<SerialDevice> listed;
    FakeDevices fs;
};

TEST_F(PortTableTest, ReadsTheListAndTheMappingAfreshAtEveryCall) {
    PortTable ports = table();
    EXPECT_TRUE(ports.ports().empty());
    listed = listedDevices({"/dev/ttyACM0"});
    fs.nodes = {"/dev/pts/7"};
    ASSERT_TRUE(writeProfileString(file, kPortsSection, "COM2", "/dev/pts/7"));
    // The same table now sees both the new listing and the mapping written after it was made.
    EXPECT_EQ(channelNumbers(ports.ports()), (std::map<int, std::string>{{2, "/dev/pts/7"}, {9, "/dev/ttyACM0"}}));
    listed.clear();
    // A mapped port stays while its node exists, whatever the listing holds.
    EXPECT_EQ(channelNumbers(ports.ports()), (std::map<int, std::string>{{2, "/dev/pts/7"}}));
}

TEST_F(PortTableTest, DeviceOfAPortNumber) {
    listed = listedDevices({"/dev/ttyUSB0", "/dev/ttyAMA0"});
    fs.links["/dev/serial/by-id/usb-B"] = "/dev/ttyUSB3";
    ASSERT_TRUE(writeProfileString(file, kPortsSection, "COM1", "/dev/pts/2"));
    ASSERT_TRUE(writeProfileString(file, kPortsSection, "COM20", "/dev/serial/by-id/usb-B"));
    // devicePathOf gives a path for a number even when no port is present, by mapping first, then
    // spares, then the rule.
    PortTable ports = table();
    struct Case {
        int number;
        const char* device;
    };
    const Case cases[] = {
        {1, "/dev/pts/2"},                // mapped, even though the device is not there
        {20, "/dev/serial/by-id/usb-B"},  // mapped over the rule's ttyS3
        {101, "/dev/ttyAMA0"},            // outside the rule: a spare number, in name order
        {102, "/dev/ttyUSB0"},            // its rule number is mapped
        {9, "/dev/ttyACM0"},              // absent: the rule's device, so opening it says what is wrong
        {4, ""},                          // the rule's ttyUSB3 is mapped to port 20
        {150, ""},                        // no device at all
    };
    for (const Case& c : cases) EXPECT_EQ(ports.devicePathOf(c.number), c.device) << c.number;
}

}  // namespace
}  // namespace tovel
