#pragma once
// tovel-cli as a child process: stdin from /dev/null (no terminal), stdout and
// stderr kept in files of the test's folder, a time limit after which it is killed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "radio_sim_process.h"

namespace tovel::e2e {

struct CliRun {
    int status = -1;  // exit status; 128 + signal when killed; -1 when it could not run
    std::string out;
    std::string err;
    double seconds = 0;
};

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs program with args; its output goes to files in folder. beforeExec runs
// in the child just before the program starts (to drop privileges).
inline CliRun runProgramAt(const std::filesystem::path& programPath, const std::vector<std::string>& args,
                           const std::filesystem::path& folder, int timeoutSeconds = 120,
                           const std::function<void()>& beforeExec = {}) {
    static int runs = 0;
    const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(++runs);
    const auto outPath = folder / ("cli-out-" + tag + ".txt");
    const auto errPath = folder / ("cli-err-" + tag + ".txt");
    const int64_t start = nowMicros();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (beforeExec) beforeExec();
        const std::string program = programPath.string();
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    CliRun run;
    if (pid < 0) return run;
    int status = 0;
    const int64_t end = start + int64_t{timeoutSeconds} * 1'000'000;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (nowMicros() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.seconds = static_cast<double>(nowMicros() - start) / 1e6;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readText(outPath);
    run.err = readText(errPath);
    return run;
}

inline CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& folder,
                     int timeoutSeconds = 120, const std::function<void()>& beforeExec = {}) {
    return runProgramAt(programPathOf("tovel-cli"), args, folder, timeoutSeconds, beforeExec);
}

// How often text occurs in a text.
inline int occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + what.size())) ++count;
    return count;
}

}  // namespace tovel::e2e
