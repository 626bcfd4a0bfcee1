/*
 * Opens and runs the radio's serial port through QSerialPort and, when opening fails, works out
 * the cause from the system itself: lock files, file modes and group membership, /proc file
 * descriptors, and a direct open() of the device. open() checks the path before handing the
 * settings to QSerialPort, and it sets configuring_ so that onError leaves errors raised while
 * opening to open() itself. After a successful open the driver is asked for low latency and the
 * modem lines are raised. Received data reaches dataReceived_ only once threshold_ bytes wait. A
 * read, write or resource error while the port is open closes it and passes the reason, in
 * PortWords' words, to portLost_.
 */
#include "qt_serial_port.h"

#include <QSerialPortInfo>
#include <QTimer>

#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tovel {

namespace {

namespace fs = std::filesystem;

// Anything other than Odd or Even, including a value outside the enum, maps to no parity.
QSerialPort::Parity qtParity(Parity parity) {
    switch (parity) {
        case Parity::Odd: return QSerialPort::OddParity;
        case Parity::Even: return QSerialPort::EvenParity;
        case Parity::None: break;
    }
    return QSerialPort::NoParity;
}

// The whole file as bytes, or an empty string when it cannot be read.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns an empty string when the process is gone or its /proc entry cannot be read.
std::string commandOf(long pid) {
    std::string comm = readWhole(fs::path("/proc") / std::to_string(pid) / "comm");
    while (!comm.empty() && (comm.back() == '\n' || comm.back() == ' ')) comm.pop_back();
    return comm;
}

// Signal 0 only probes the process. EPERM means it exists but belongs to another user, so it still
// counts as alive. A pid of 0 or below is never alive, so a lock file without a pid never counts
// as a holder.
bool processAlive(long pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// "/dev/ttyUSB0" -> "ttyUSB0", "/dev/pts/3" -> "pts_3": the name lock files carry.
std::string lockName(const std::string& device) {
    // Paths under /dev keep their subdirectories; any other path keeps only its file name, e.g.
    // /tmp/x/ttyS1 -> ttyS1.
    std::string name = device.rfind("/dev/", 0) == 0 ? device.substr(5) : fs::path(device).filename().string();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// The ports offered in the 'no such device' message.
std::vector<std::string> portsPresent() {
    std::vector<std::string> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back(info.systemLocation().toStdString());
    return ports;
}

// Other processes that have the device open (only those we may look into).
std::vector<std::string> holdersOf(const std::string& device) {
    std::vector<std::string> holders;
    std::error_code ec;
    // The device path is made canonical because the /proc fd links point at the real node, so a
    // device named through a symlink still matches.
    const fs::path target = fs::weakly_canonical(device, ec);
    const long self = static_cast<long>(::getpid());
    // Errors are swallowed: an unreadable /proc gives no holders, and processes whose fd directory
    // cannot be read are skipped, so the list may be short.
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        // Only all-digit entries of /proc are processes; names such as self or sys are passed
        // over.
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
        const long pid = std::stol(name);
        // This program never names itself as a holder.
        if (pid == self) continue;
        std::error_code fdError;
        for (const auto& fd : fs::directory_iterator(entry.path() / "fd", fdError)) {
            std::error_code linkError;
            if (fs::read_symlink(fd.path(), linkError) == target) {
                holders.push_back(commandOf(pid) + " (pid " + name + ")");
                // One entry per process, however many descriptors it has on the device.
                break;
            }
        }
    }
    return holders;
}

PermissionFacts findPermissionFacts(const std::string& device, const struct stat& st) {
    PermissionFacts facts;
    facts.device = device;
    // Joining the group only helps if the group may both read and write, so either bit missing
    // makes this false.
    facts.groupCanReadWrite = (st.st_mode & S_IRGRP) && (st.st_mode & S_IWGRP);
    // A gid with no group entry is shown as its number.
    if (const group* gr = ::getgrgid(st.st_gid)) facts.group = gr->gr_name;
    else facts.group = std::to_string(st.st_gid);
    const passwd* pw = ::getpwuid(::geteuid());
    if (pw) {
        facts.user = pw->pw_name;
        // getgrouplist returns -1 when 64 slots are too few and sets count to the number needed;
        // the list is then fetched again at that size.
        int count = 64;
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        if (::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count) < 0) {
            groups.resize(static_cast<std::size_t>(count));
            ::getgrouplist(pw->pw_name, pw->pw_gid, groups.data(), &count);
        }
        // A negative count is clamped to 0 first, so a failure leaves an empty list instead of a
        // huge resize.
        groups.resize(static_cast<std::size_t>(std::max(count, 0)));
        facts.userInGroup = std::find(groups.begin(), groups.end(), st.st_gid) != groups.end();
    } else {
        facts.user = std::to_string(::geteuid());
    }
    // getgroups(0, nullptr) returns the number of supplementary groups; the second call fills
    // them, and a failure empties the vector.
    std::vector<gid_t> own(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    if (!own.empty()) own.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(own.size()), own.data()), 0)));
    // This differs from userInGroup when the group database lists the user but the process runs
    // without the group, as after being added to it without logging in again.
    facts.processInGroup = ::getegid() == st.st_gid || std::find(own.begin(), own.end(), st.st_gid) != own.end();
    return facts;
}

// Why QSerialPort could not open the device, found out from the system itself.
std::string explainOpenFailure(const std::string& device, const QSerialPort& port, const PortWords& words) {
    BusyFacts busy;
    busy.device = device;
    // A live process named by a lock file in either lock directory is taken as the cause before
    // anything else. Stale locks, locks without a pid and locks naming this process are passed
    // over.
    for (const char* dir : {"/run/lock", "/var/lock"}) {
        const fs::path lock = fs::path(dir) / ("LCK.." + lockName(device));
        std::error_code ec;
        if (!fs::exists(lock, ec)) continue;
        const long pid = lockFilePid(readWhole(lock));
        if (pid != static_cast<long>(::getpid()) && processAlive(pid)) {
            busy.lockFile = lock.string();
            busy.lockPid = pid;
            busy.lockProcess = commandOf(pid);
            return words.busy(busy);
        }
    }
    // access() tests the real user's rights. Only EACCES on a device that stat() can read leads to
    // the permission explanation.
    struct stat st {};
    if (::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES && ::stat(device.c_str(), &st) == 0)
        return words.permissionDenied(findPermissionFacts(device, st));
    // A direct non-blocking open, without becoming the controlling terminal, tells what
    // QSerialPort's error does not. The descriptor is closed at once.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const int openErrno = errno;
    const bool terminal = fd >= 0 && ::isatty(fd);
    if (fd >= 0) ::close(fd);
    // It opens but is no terminal, e.g. a character device such as /dev/null.
    if (fd >= 0 && !terminal) return words.notASerialPort(device);
    // EBUSY means another program holds the device; /proc names those holders when it can.
    if (fd < 0 && openErrno == EBUSY) {
        busy.holders = holdersOf(device);
        return words.busy(busy);
    }
    // The node exists but nothing answers behind it, as with an adapter that was unplugged.
    if (fd < 0 && (openErrno == ENXIO || openErrno == ENODEV))
        return words.deviceGone(device, std::strerror(openErrno));
    // Refused for another reason while some program has the device open: that program is the likely cause.
    busy.holders = holdersOf(device);
    if (!busy.holders.empty()) return words.busy(busy);
    // When nothing else explains the failure, Qt's own error text is passed on.
    return words.cannotOpen(device, port.errorString().toStdString());
}

// Asks a USB serial adapter to hand over received bytes at once instead of
// after its latency timer (16 ms on FTDI chips, about 11 s over a full read).
bool requestLowLatency(int fd) {
    // The flags are read first and only ASYNC_LOW_LATENCY is added, so the other settings stay. A
    // driver without TIOCGSERIAL makes this return false.
    serial_struct serial {};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0) return false;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &serial) == 0;
}

// Waits until the driver has passed every written byte on, at most limit.
void waitForOutputQueue(int fd, std::chrono::milliseconds limit) {
    // Polls TIOCOUTQ every millisecond and stops when the queue is empty, the limit passes or the
    // ioctl fails; a device without the ioctl returns at once.
    const auto until = std::chrono::steady_clock::now() + limit;
    int queued = 0;
    while (::ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

// ---- The port ---------------------------------------------------------------------------

QtSerialPort::QtSerialPort() {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { onReadyRead(); });
    QObject::connect(&port_, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

QtSerialPort::~QtSerialPort() {
    // The callbacks are dropped before close() so that none of them runs while the object is being
    // destroyed.
    portLost_ = {};
    dataReceived_ = {};
    close();
}

std::string QtSerialPort::open(const SerialSettings& settings) {
    // Opening again always closes first, sending what was written. lastError_ and lowLatency_ are
    // reset so that they describe only this attempt.
    close();
    lastError_.clear();
    lowLatency_ = false;
    device_ = settings.device;
    if (device_.empty()) return lastError_ = words_.noPortNamed();

    struct stat st {};
    // A missing path (ENOENT, or ENOTDIR when a part of it is not a directory) lists the ports
    // that are present; any other stat error uses the system's text.
    if (::stat(device_.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            lastError_ = words_.noSuchDevice(device_, portsPresent());
        else
            lastError_ = words_.cannotOpen(device_, std::strerror(errno));
        return lastError_;
    }
    // Only character devices can be serial ports; a directory or plain file stops here.
    if (!S_ISCHR(st.st_mode)) return lastError_ = words_.notASerialDevice(device_);

    port_.setPortName(QString::fromStdString(device_));
    port_.setBaudRate(settings.baudRate);
    // Qt's DataBits values are the bit counts 5 to 8, so the number is cast directly.
    port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.dataBits));
    port_.setParity(qtParity(settings.parity));
    // Any stop-bit count other than 2 becomes one stop bit.
    port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(settings.flowControl ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    // While this is set, onError ignores what Qt signals during open() and the setup calls below.
    configuring_ = true;
    if (!port_.open(QIODevice::ReadWrite)) {
        configuring_ = false;
        lastError_ = explainOpenFailure(device_, port_, words_);
        // The error state is cleared once it has been explained, so the next attempt starts
        // without it.
        port_.clearError();
        return lastError_;
    }
    // A refusal only leaves lowLatency_ false; the port is used anyway.
    lowLatency_ = requestLowLatency(static_cast<int>(port_.handle()));
    // Some cables draw their power from these lines; pseudo-terminals have none.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    // Bytes that arrived or were queued before the open belong to no transfer and are dropped.
    port_.clear(QSerialPort::AllDirections);
    port_.clearError();
    configuring_ = false;
    return {};
}

void QtSerialPort::close() {
    if (!port_.isOpen()) return;
    // The end frame is written just before the port closes: let it go out.
    port_.flush();
    // Waits in 100 ms steps while Qt still holds bytes, and stops as soon as one wait writes
    // nothing, so a dead line cannot hold close() for long.
    while (port_.bytesToWrite() > 0 && port_.waitForBytesWritten(100)) {
    }
    // An empty Qt buffer only means the bytes reached the driver; the driver's own queue gets up
    // to 200 ms more.
    waitForOutputQueue(static_cast<int>(port_.handle()), std::chrono::milliseconds(200));
    port_.close();
}

bool QtSerialPort::isOpen() const { return port_.isOpen(); }

void QtSerialPort::write(std::span<const uint8_t> bytes) {
    if (!port_.isOpen() || bytes.empty()) return;
    port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    port_.flush();  // out now, not when the event loop comes round
}

void QtSerialPort::flush() {
    // Unlike QSerialPort::flush used in write(), this discards everything pending in both
    // directions.
    if (port_.isOpen()) port_.clear(QSerialPort::AllDirections);
}

void QtSerialPort::setReceiveThreshold(std::size_t count) {
    // A count of 0 is raised to 1, so a notification always needs at least one byte.
    threshold_ = std::max<std::size_t>(count, 1);
    // Bytes already waiting would never raise another notification.
    if (port_.isOpen() && static_cast<std::size_t>(port_.bytesAvailable()) >= threshold_)
        QTimer::singleShot(0, &port_, [this] { onReadyRead(); });
}

void QtSerialPort::setDataReceived(std::function<void()> callback) { dataReceived_ = std::move(callback); }

void QtSerialPort::setPortLost(std::function<void(const std::string&)> callback) { portLost_ = std::move(callback); }

// Takes every waiting byte, whatever threshold_ is.
std::vector<uint8_t> QtSerialPort::readAvailable() {
    if (!port_.isOpen()) return {};
    const QByteArray bytes = port_.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void QtSerialPort::onReadyRead() {
    // A notification below the threshold is dropped; the bytes stay in Qt's buffer and count
    // towards the next readyRead.
    if (!port_.isOpen() || static_cast<std::size_t>(port_.bytesAvailable()) < threshold_) return;
    if (dataReceived_) dataReceived_();
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    // Errors during open() are open()'s to report, and errors after the port was closed or lost
    // are ignored.
    if (configuring_ || !port_.isOpen()) return;
    // Any other error kind is ignored here and leaves the port open.
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError && error != QSerialPort::WriteError)
        return;
    // Qt's own words here often carry a stale system error; the kind of error says enough.
    lastError_ = words_.lost(device_, error == QSerialPort::ResourceError ? PortLoss::Removed
                                      : error == QSerialPort::ReadError   ? PortLoss::Unreadable
                                                                          : PortLoss::Unwritable);
    // port_.close() is called directly, which skips the draining done in close(). The port is
    // closed before portLost_ runs, so isOpen() is already false inside the callback.
    port_.clearError();
    port_.close();
    if (portLost_) portLost_(lastError_);
}

}  // namespace tovel
