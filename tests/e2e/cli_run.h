#pragma once
// tovel-cli as a child process: stdin from /dev/null (no terminal), stdout and
// stderr kept in files of the test's folder, a time limit after which it is killed,
// and the user's data folder (memory backups) inside the test's folder.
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
#include <string_view>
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

// What else a run needs: a time limit, a step in the child just before the
// program starts (to drop privileges), variables added to its environment
// ("NAME=value"), and a call in the parent once the child runs (to signal it).
struct RunExtras {
    int timeoutSeconds = 120;
    std::function<void()> beforeExec;
    std::vector<std::string> environment;
    std::function<void(pid_t)> started;
};

// Runs program with args; its output goes to files in folder.
inline CliRun runProgramAt(const std::filesystem::path& programPath, const std::vector<std::string>& args,
                           const std::filesystem::path& folder, const RunExtras& extras = {}) {
    static int runs = 0;
    const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(++runs);
    const auto outPath = folder / ("cli-out-" + tag + ".txt");
    const auto errPath = folder / ("cli-err-" + tag + ".txt");
    // Everything the child needs is made before the fork: it only calls exec.
    const std::string program = programPath.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    auto replaced = [&extras](std::string_view variable) {
        for (const auto& e : extras.environment)
            if (variable.substr(0, variable.find('=') + 1) == e.substr(0, e.find('=') + 1)) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!replaced(*e)) envp.push_back(*e);
    for (const auto& e : extras.environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int64_t start = nowMicros();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        if (extras.beforeExec) extras.beforeExec();
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    CliRun run;
    if (pid < 0) return run;
    if (extras.started) extras.started(pid);
    int status = 0;
    const int64_t end = start + int64_t{extras.timeoutSeconds} * 1'000'000;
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

// Where tovel-cli keeps its memory backups when RunCli runs it: the folder's "data"
// stands in for the user's data folder.
inline std::filesystem::path backupFolderIn(const std::filesystem::path& folder) {
    return folder / "data" / "tovel-cps" / "backups";
}

inline CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& folder,
                     RunExtras extras = {}) {
    extras.environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    return runProgramAt(programPathOf("tovel-cli"), args, folder, extras);
}

// How often text occurs in a text.
inline int occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + what.size())) ++count;
    return count;
}

}  // namespace tovel::e2e
