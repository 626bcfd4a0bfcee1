#pragma once
// The serial ports the user chooses from, by number: port n is shown as "COMn"
// and stored as n ("comPort" in mysetup.ini). The numbers come from two places:
//
//  - section [ports] of mysetup.ini maps numbers to device paths explicitly,
//    "COM3=/dev/serial/by-id/usb-FTDI_..." or "COM1=/dev/pts/4"; any path will
//    do, also one the system does not list (a pseudo-terminal);
//  - every other device the system lists gets a number by a fixed rule that
//    does not depend on which other adapters are plugged in:
//        /dev/ttyUSB0 .. /dev/ttyUSB7   ports 1 .. 8
//        /dev/ttyACM0 .. /dev/ttyACM7   ports 9 .. 16
//        /dev/ttyS0   .. /dev/ttyS83    ports 17 .. 100
//    A number the mapping holds is never given by the rule; a device whose
//    rule number is mapped, and any other device (/dev/ttyUSB8, /dev/ttyAMA0,
//    /dev/rfcomm0, ...), takes the lowest free number from 101 on, in the
//    order of the device names. Those numbers shift when such devices come
//    and go; map a device to keep its number.
//
// A device listed by the system and named by a mapping (directly or through
// a symbolic link) is numbered by the mapping only.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovel {

inline constexpr int kMaxPortNumber = 255;
inline constexpr int kFirstSparePort = 101;
inline constexpr const char* kPortsSection = "ports";

// A serial device as the system lists it.
struct SerialDevice {
    std::string path;         // "/dev/ttyUSB0"
    std::string description;  // "CP2102 USB to UART Bridge Controller"; may be empty
};

// One line of [ports]: "COM<number>=<path>".
struct PortMapping {
    int number = 0;
    std::string path;
    bool operator==(const PortMapping&) const = default;
};

enum class PortSource { Mapping, Rule, Spare };

struct NumberedPort {
    int number = 0;
    std::string path;
    std::string description;
    PortSource source = PortSource::Rule;
    bool operator==(const NumberedPort&) const = default;
};

// What the table needs to know about device paths beyond the system's list.
struct DeviceFacts {
    std::function<bool(const std::string& path)> exists;
    // The path with symbolic links resolved; the path itself when it cannot be.
    std::function<std::string(const std::string& path)> resolve;
};
// The real file system.
DeviceFacts systemDeviceFacts();

// "COM12" (any letter case) -> 12; nothing for a key that is not "COM" with a
// number 1..255 written without sign or leading zeros.
std::optional<int> portNumberOfKey(std::string_view key);

// The rule's number for a device path, nothing for a device outside the rule.
std::optional<int> rulePortNumber(std::string_view devicePath);
// The device the rule gives port n ("/dev/ttyUSB0" for 1); empty above 100.
std::string ruleDevicePath(int number);

// The mappings of [ports] in the settings file. Keys that are no port name
// and empty paths are left out; a number mapped twice keeps its first line.
std::vector<PortMapping> readPortMappings(const std::filesystem::path& settingsFile);

// The ports present, ascending by number: mapped ports whose device exists or
// is listed, listed devices by the rule, the rest on spare numbers.
std::vector<NumberedPort> numberPorts(const std::vector<SerialDevice>& listed,
                                      const std::vector<PortMapping>& mappings, const DeviceFacts& facts);

// The port numbers that the system lists, from the list and the settings file.
class PortTable {
public:
    using ListDevices = std::function<std::vector<SerialDevice>()>;

    PortTable(ListDevices list, std::filesystem::path settingsFile, DeviceFacts facts = systemDeviceFacts());

    // The system's list and the mapping, read afresh at every call.
    std::vector<NumberedPort> ports() const;

    // The device to open for port n: its mapping, else the listed device
    // numbered n, else the rule's device (which may be absent; opening it then
    // says so). Empty when n leads to no device at all.
    std::string devicePathOf(int number) const;

private:
    ListDevices list_;
    std::filesystem::path settingsFile_;
    DeviceFacts facts_;
};

}  // namespace tovel
