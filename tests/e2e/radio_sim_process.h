#pragma once
// Helpers for tests that run the built programs: a temporary folder, the radio
// simulator as a child process on its own pseudo-terminal, and a raw serial
// port on that terminal for talking to it byte by byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace tovel::e2e {

using Bytes = std::vector<uint8_t>;

inline std::filesystem::path programPathOf(const std::string& name) {
    return std::filesystem::path(TOVEL_PROGRAM_DIR) / name;
}

inline int64_t nowMicros() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t{ts.tv_sec} * 1'000'000 + ts.tv_nsec / 1000;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovel-e2e-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// tovel-radio-sim as a child: standard output through a pipe (its first line
// names the device), standard error into a file of the test's folder.
class RadioSimProcess {
public:
    RadioSimProcess(const std::vector<std::string>& args, const std::filesystem::path& errorFile)
        : errorFile_(errorFile) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, STDERR_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const std::string program = programPathOf("tovel-radio-sim").string();
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        stdout_ = out[0];
        firstLine_ = readLine(10'000);
    }
    ~RadioSimProcess() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0) ::close(stdout_);
    }
    RadioSimProcess(const RadioSimProcess&) = delete;
    RadioSimProcess& operator=(const RadioSimProcess&) = delete;

    // The first line of standard output, without its newline; empty when none came.
    const std::string& firstLine() const { return firstLine_; }
    // The device: the last word of the first line.
    std::string devicePath() const { return firstLine_.substr(firstLine_.rfind(' ') + 1); }

    bool running() const { return pid_ > 0 && !exited_; }
    pid_t pid() const { return pid_; }

    // Sends the signal and waits for the exit. Returns the exit status, or
    // 128 + the signal when the process was killed, or -1 after 10 s.
    int stop(int signal = SIGTERM) {
        if (running()) ::kill(pid_, signal);
        return waitForExit(10'000);
    }
    int waitForExit(int timeoutMs) {
        if (exited_) return status_;
        for (int waited = 0; waited <= timeoutMs; waited += 10) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    std::string errorOutput() const {
        std::ifstream in(errorFile_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string readLine(int timeoutMs) {
        std::string line;
        const int64_t end = nowMicros() + int64_t{timeoutMs} * 1000;
        while (nowMicros() < end) {
            pollfd fd{stdout_, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>((end - nowMicros()) / 1000) + 1) <= 0) break;
            char c;
            if (::read(stdout_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line.push_back(c);
        }
        return {};
    }

    std::filesystem::path errorFile_;
    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string firstLine_;
    bool exited_ = false;
    int status_ = -1;
};

// A serial port on a terminal device, raw, talked to one exchange at a time.
class RawPort {
public:
    explicit RawPort(const std::string& device) {
        fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0) return;
        termios t{};
        ::tcgetattr(fd_, &t);
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B9600);
        ::tcsetattr(fd_, TCSANOW, &t);
    }
    ~RawPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawPort(const RawPort&) = delete;
    RawPort& operator=(const RawPort&) = delete;
    bool isOpen() const { return fd_ >= 0; }

    // Empties the input, sends the request and collects up to `expected` bytes,
    // waiting at most timeoutMs. elapsedMicros gets the time until the last byte.
    Bytes exchange(const Bytes& request, std::size_t expected, int timeoutMs = 1000, int64_t* elapsedMicros = nullptr) {
        ::tcflush(fd_, TCIFLUSH);
        const int64_t start = nowMicros();
        if (::write(fd_, request.data(), request.size()) != static_cast<ssize_t>(request.size())) return {};
        Bytes got = collect(expected, timeoutMs);
        if (elapsedMicros) *elapsedMicros = nowMicros() - start;
        return got;
    }
    Bytes collect(std::size_t expected, int timeoutMs) {
        Bytes got;
        const int64_t end = nowMicros() + int64_t{timeoutMs} * 1000;
        while (got.size() < expected && nowMicros() < end) {
            pollfd fd{fd_, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>((end - nowMicros()) / 1000) + 1) <= 0) break;
            uint8_t buffer[256];
            const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, expected - got.size()));
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

private:
    int fd_ = -1;
};

}  // namespace tovel::e2e
