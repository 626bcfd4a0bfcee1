#pragma once
// The serial port to the radio on QSerialPort: raw bytes at 9600 8N1 with no
// flow control, a data callback once the receive threshold is reached, and
// failures told in words the user can act on.
#include <QObject>
#include <QSerialPort>

#include <functional>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace tovel {

class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    std::string open(const SerialSettings& settings) override;
    // Bytes written before close() still go out on the line first.
    void close() override;
    bool isOpen() const override;

    void write(std::span<const uint8_t> bytes) override;
    void flush() override;
    void setReceiveThreshold(std::size_t count) override;
    void setDataReceived(std::function<void()> callback) override;
    std::vector<uint8_t> readAvailable() override;

    // A read or resource error while the port is open (the adapter was pulled
    // out): the port is closed and this is called with what happened.
    void setPortLost(std::function<void(const std::string& reason)> callback);
    // Why the last open failed or the port was lost; empty when neither.
    const std::string& lastError() const { return lastError_; }
    // Whether the driver took the request for low latency at the last open.
    bool lowLatency() const { return lowLatency_; }

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    std::string device_;
    std::size_t threshold_ = 1;
    std::function<void()> dataReceived_;
    std::function<void(const std::string&)> portLost_;
    std::string lastError_;
    bool lowLatency_ = false;
    bool configuring_ = false;  // errors while opening are open()'s to report
};

// ---- Why a port does not open --------------------------------------------------------------
// Pure pieces, so the wording can be checked without the devices that cause it.

// What the system tells about a device that refused us with "permission denied".
struct PermissionFacts {
    std::string device;
    std::string user;            // the login name of the process's user
    std::string group;           // the group that owns the device ("dialout")
    bool userInGroup = false;    // the group database lists the user in it
    bool processInGroup = false; // this process runs with the group
    bool groupCanReadWrite = true;
};
std::string describePermissionDenied(const PermissionFacts& facts);

// What holds a busy device: the process named by a lock file, or processes
// found with the device open; both may be empty.
struct BusyFacts {
    std::string device;
    std::string lockFile;        // "/run/lock/LCK..ttyUSB0"
    long lockPid = 0;            // the process the lock file names, 0 if none
    std::string lockProcess;     // its command name, empty when unknown
    std::vector<std::string> holders;  // "minicom (pid 1234)"
};
std::string describeBusy(const BusyFacts& facts);

// Reads the process id from a lock file's text: UUCP style ("      1234\n") or
// Qt's (pid, application, host on separate lines). 0 when there is none.
long lockFilePid(const std::string& text);

}  // namespace tovel
