#pragma once
// Why a serial port does not open or was lost, in words the user can act on,
// in the interface's language. Pure pieces: the facts are found elsewhere, so
// the wording can be checked without the devices that cause it. Every text
// comes from the language file by id; where the file has none, the English
// below stands.
#include <string>
#include <vector>

#include "base/prompt.h"

namespace tovel {

// What the system tells about a device that refused us with "permission denied".
struct PermissionFacts {
    std::string device;
    std::string user;            // the login name of the process's user
    std::string group;           // the group that owns the device ("dialout")
    bool userInGroup = false;    // the group database lists the user in it
    bool processInGroup = false; // this process runs with the group
    bool groupCanReadWrite = true;
};

// What holds a busy device: the process named by a lock file, or processes
// found with the device open; both may be empty.
struct BusyFacts {
    std::string device;
    std::string lockFile;        // "/run/lock/LCK..ttyUSB0"
    long lockPid = 0;            // the process the lock file names, 0 if none
    std::string lockProcess;     // its command name, empty when unknown
    std::vector<std::string> holders;  // "minicom (pid 1234)"
};

// How the port was lost during a transfer.
enum class PortLoss { Removed, Unreadable, Unwritable };

class PortWords {
public:
    // texts may be empty: English throughout.
    explicit PortWords(TextLookup texts = {}) : texts_(std::move(texts)) {}

    std::string noPortNamed() const;
    // ports: the serial ports present, empty when there are none.
    std::string noSuchDevice(const std::string& device, const std::vector<std::string>& ports) const;
    std::string cannotOpen(const std::string& device, const std::string& reason) const;
    std::string notASerialDevice(const std::string& device) const;
    std::string notASerialPort(const std::string& device) const;
    std::string deviceGone(const std::string& device, const std::string& reason) const;
    std::string permissionDenied(const PermissionFacts& facts) const;
    std::string busy(const BusyFacts& facts) const;
    std::string lost(const std::string& device, PortLoss loss) const;

private:
    // The text of id with %1.. filled, or the English when the file has none.
    std::string words(int id, const char* english, std::initializer_list<std::string_view> args = {}) const;
    // How to get a program that is known to take serial adapters out of the
    // way to let go; what to do about any other program.
    std::string adviceFor(const std::string& command) const;

    TextLookup texts_;
};

// Reads the process id from a lock file's text: UUCP style ("      1234\n") or
// Qt's (pid, application, host on separate lines). 0 when there is none.
long lockFilePid(const std::string& text);

}  // namespace tovel
