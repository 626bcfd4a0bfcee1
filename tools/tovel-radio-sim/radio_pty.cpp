/*
 * Owns the pseudo-terminal pair that stands in for the radio's serial port. open makes the device
 * raw with 8 data bits, one stop bit and no parity, sets the master non-blocking for the loop, and
 * records the slave's device path. makeLink then points an optional symbolic link at that path, so
 * it must follow a successful open. The destructor removes the link only if it still points at
 * this device, then closes both ends.
 */
#include "radio_pty.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace tovel::radio_sim {

namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

speed_t speedOf(int baud) {
    switch (baud) {
        // Rates not in this list, such as 300 or 0, fall back to B9600.
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        default: return B9600;  // a pseudo-terminal does not time bytes; the setting is for show
    }
}

std::string linkTarget(const std::string& linkPath) {
    char target[PATH_MAX];
    // readlink does not add a terminating null, so the length n is used. A failure or a non-link
    // gives an empty string, which never matches a device path.
    const ssize_t n = ::readlink(linkPath.c_str(), target, sizeof target - 1);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

}  // namespace

RadioPty::~RadioPty() {
    removeLink();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

std::string RadioPty::open(int baud) {
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return systemError("cannot open a pseudo-terminal");
    char name[PATH_MAX];
    if (::ttyname_r(slave_, name, sizeof name) != 0) return systemError("cannot name the pseudo-terminal");
    path_ = name;

    termios raw{};
    if (::tcgetattr(slave_, &raw) != 0) return systemError("cannot read the settings of " + path_);
    ::cfmakeraw(&raw);
    // Turns off two stop bits, parity and hardware flow control, and turns on 8 data bits,
    // ignoring modem lines and enabling the receiver.
    raw.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
    raw.c_cflag |= CS8 | CLOCAL | CREAD;
    // With VMIN 1 and VTIME 0, a read on the device returns as soon as one byte is there.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::cfsetspeed(&raw, speedOf(baud));
    if (::tcsetattr(slave_, TCSANOW, &raw) != 0) return systemError("cannot set " + path_ + " to raw mode");

    const int flags = ::fcntl(master_, F_GETFL);
    // A non-blocking master lets the loop's read and write return EAGAIN instead of stalling the
    // loop.
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) return systemError("cannot set up " + path_);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    return {};
}

std::string RadioPty::makeLink(const std::string& linkPath) {
    struct stat st{};
    // Refuses to replace a regular file or directory; an existing symbolic link or a missing name
    // is accepted.
    if (::lstat(linkPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode))
        return linkPath + " exists and is not a symbolic link; choose another --link path";
    // Made beside the link and renamed over it, so a stale link is replaced at once.
    const std::string temporary = linkPath + ".tmp-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    // A leftover temporary link from an earlier process with the same pid was removed first, so
    // symlink does not fail on it.
    if (::symlink(path_.c_str(), temporary.c_str()) != 0) return systemError("cannot make the link " + linkPath);
    if (::rename(temporary.c_str(), linkPath.c_str()) != 0) {
        const std::string error = systemError("cannot make the link " + linkPath);
        ::unlink(temporary.c_str());
        return error;
    }
    link_ = linkPath;
    return {};
}

void RadioPty::removeLink() {
    // Only our own link: another simulator may have taken the name since.
    if (!link_.empty() && linkTarget(link_) == path_) ::unlink(link_.c_str());
    link_.clear();
}

void RadioPty::dropUnread() const {
    // Discards input waiting on the device side, meaning bytes the master wrote that the program
    // has not read yet.
    if (slave_ >= 0) ::tcflush(slave_, TCIFLUSH);
}

}  // namespace tovel::radio_sim
