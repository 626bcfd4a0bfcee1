/*
 * Numbers the serial devices for the port chooser and maps a chosen number back to a device path.
 * numberPorts hands out numbers in three passes that share one set of taken numbers: the mappings
 * of the settings file first, then the fixed rule of kRuleBlocks, then the lowest free spare
 * numbers in natural name order. PortTable reads the device list and the mappings afresh each
 * call. DeviceFacts lets the passes compare paths through symbolic links and test paths the system
 * does not list.
 */
#include "link/port_table.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "base/ini.h"
#include "base/text.h"

namespace tovel {
namespace {

// Devices numbered by the rule: name prefix, first port, how many.
struct RuleBlock {
    std::string_view prefix;
    int firstPort;
    int count;
};
// kFirstSparePort - 17 gives ttyS 84 devices, so the rule ends at port 100, just below the first
// spare number.
constexpr RuleBlock kRuleBlocks[] = {
    {"/dev/ttyUSB", 1, 8},
    {"/dev/ttyACM", 9, 8},
    {"/dev/ttyS", 17, kFirstSparePort - 17},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits without sign or leading zeros ("0" itself allowed), up to `most`.
std::optional<int> plainNumber(std::string_view text, int most) {
    // More than four characters is rejected before summing, so the value cannot overflow int.
    if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > most) return std::nullopt;
    return value;
}

// Orders device names so that "ttyUSB9" comes before "ttyUSB10".
bool naturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            std::string_view na = std::string_view(a).substr(i, ei - i);
            std::string_view nb = std::string_view(b).substr(j, ej - j);
            while (na.size() > 1 && na[0] == '0') na.remove_prefix(1);
            while (nb.size() > 1 && nb[0] == '0') nb.remove_prefix(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // Equal up to here: the name with less left over is the smaller, so "ttyUSB" comes before
    // "ttyUSB1". Digit runs equal in value, such as "01" and "1", compare equal.
    return a.size() - i < b.size() - j;
}

}  // namespace

DeviceFacts systemDeviceFacts() {
    DeviceFacts facts;
    facts.exists = [](const std::string& path) {
        std::error_code ec;
        // An empty path, or one the file system cannot check, counts as absent.
        return !path.empty() && std::filesystem::exists(path, ec);
    };
    facts.resolve = [](const std::string& path) {
        std::error_code ec;
        auto resolved = std::filesystem::canonical(path, ec);
        // A path that cannot be made canonical, a missing one for instance, stands for itself.
        return ec ? path : resolved.string();
    };
    return facts;
}

std::optional<int> portNumberOfKey(std::string_view key) {
    // "COM" alone is too short; "com12" gives 12, while "COM0", "COM007" and "COM256" give
    // nothing.
    if (key.size() < 4 || !equalsNoCase(key.substr(0, 3), "COM")) return std::nullopt;
    auto number = plainNumber(key.substr(3), kMaxPortNumber);
    if (!number || *number < 1) return std::nullopt;
    return number;
}

std::optional<int> rulePortNumber(std::string_view devicePath) {
    for (const RuleBlock& block : kRuleBlocks) {
        // The first prefix that matches decides: "/dev/ttyUSB8" lies outside the eight USB devices
        // and gets no rule number, so it takes a spare number.
        if (devicePath.substr(0, block.prefix.size()) != block.prefix) continue;
        auto index = plainNumber(devicePath.substr(block.prefix.size()), 9999);
        if (index && *index < block.count) return block.firstPort + *index;
        return std::nullopt;
    }
    return std::nullopt;
}

std::string ruleDevicePath(int number) {
    for (const RuleBlock& block : kRuleBlocks)
        if (number >= block.firstPort && number < block.firstPort + block.count)
            return std::string(block.prefix) + std::to_string(number - block.firstPort);
    return {};
}

std::vector<PortMapping> readPortMappings(const std::filesystem::path& settingsFile) {
    std::vector<PortMapping> mappings;
    std::set<int> seen;
    for (const auto& [key, value] : readProfileSection(settingsFile, kPortsSection)) {
        auto number = portNumberOfKey(key);
        // The set keeps only the first line the section yields for a number; later lines for that
        // number are dropped.
        if (!number || value.empty() || !seen.insert(*number).second) continue;
        mappings.push_back({*number, value});
    }
    return mappings;
}

std::vector<NumberedPort> numberPorts(const std::vector<SerialDevice>& listed,
                                      const std::vector<PortMapping>& mappings, const DeviceFacts& facts) {
    auto resolve = [&](const std::string& path) { return facts.resolve ? facts.resolve(path) : path; };
    std::map<std::string, const SerialDevice*> byResolvedPath;
    // Listed devices are keyed by their resolved path, so a mapping through a symbolic link finds
    // the device; of two devices that resolve alike, the first listed is kept.
    for (const SerialDevice& device : listed) byResolvedPath.emplace(resolve(device.path), &device);

    std::vector<NumberedPort> ports;
    std::set<int> taken;
    std::set<const SerialDevice*> mapped;
    for (const PortMapping& mapping : mappings) {
        // A mapped number is taken even when its device is absent, so the rule and the spare pass
        // never hand it to another device.
        taken.insert(mapping.number);
        auto it = byResolvedPath.find(resolve(mapping.path));
        if (it != byResolvedPath.end()) {
            mapped.insert(it->second);
            ports.push_back({mapping.number, mapping.path, it->second->description, PortSource::Mapping});
        } else if (facts.exists && facts.exists(mapping.path)) {
            ports.push_back({mapping.number, mapping.path, {}, PortSource::Mapping});
        }
    }

    std::vector<const SerialDevice*> spare;
    for (const SerialDevice& device : listed) {
        if (mapped.count(&device)) continue;
        auto number = rulePortNumber(device.path);
        // A device whose rule number a mapping took goes to the spare numbers instead.
        if (number && !taken.count(*number)) {
            taken.insert(*number);
            ports.push_back({*number, device.path, device.description, PortSource::Rule});
        } else {
            spare.push_back(&device);
        }
    }
    std::sort(spare.begin(), spare.end(),
              [](const SerialDevice* a, const SerialDevice* b) { return naturalLess(a->path, b->path); });
    int next = kFirstSparePort;
    for (const SerialDevice* device : spare) {
        while (next <= kMaxPortNumber && taken.count(next)) ++next;
        if (next > kMaxPortNumber) break;  // more devices than numbers: the rest stay unnumbered
        taken.insert(next);
        ports.push_back({next, device->path, device->description, PortSource::Spare});
    }

    // Each pass only adds numbers not yet taken; the stable sort keeps the input order for any
    // numbers that are equal.
    std::stable_sort(ports.begin(), ports.end(),
                     [](const NumberedPort& a, const NumberedPort& b) { return a.number < b.number; });
    return ports;
}

PortTable::PortTable(ListDevices list, std::filesystem::path settingsFile, DeviceFacts facts)
    : list_(std::move(list)), settingsFile_(std::move(settingsFile)), facts_(std::move(facts)) {}

std::vector<NumberedPort> PortTable::ports() const {
    // Without a list function no device is listed, yet mapped paths that exist are still shown.
    return numberPorts(list_ ? list_() : std::vector<SerialDevice>{}, readPortMappings(settingsFile_), facts_);
}

std::string PortTable::devicePathOf(int number) const {
    const auto mappings = readPortMappings(settingsFile_);
    // A mapping wins even when its device is absent, so opening it then reports the missing
    // device.
    for (const PortMapping& mapping : mappings)
        if (mapping.number == number) return mapping.path;
    for (const NumberedPort& port : ports())
        if (port.number == number) return port.path;
    // An absent device of the rule, unless a mapping gives it another number.
    std::string device = ruleDevicePath(number);
    if (device.empty()) return {};
    const std::string resolved = facts_.resolve ? facts_.resolve(device) : device;
    // With COM3=/dev/ttyUSB0, port 1 leads nowhere: the rule's device for 1 resolves to the mapped
    // path, and that device is port 3.
    for (const PortMapping& mapping : mappings)
        if ((facts_.resolve ? facts_.resolve(mapping.path) : mapping.path) == resolved) return {};
    return device;
}

}  // namespace tovel
