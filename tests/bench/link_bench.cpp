// link_bench: how close a full write and a full read come to the time the bytes
// need on a 9600-baud line. It runs tovel-radio-sim on a fresh radio in a
// temporary folder, then `tovel-cli write` and `tovel-cli read` with --trace,
// and prints per transfer:
//
//   elapsed     the command's wall time, start to exit
//   transfer    first frame sent to last byte received
//   wire        (bytes sent + bytes received) x 10 bits / baud
//   ratio       elapsed / wire
//   turnaround  in tovel-cli, from the last byte of a reply to the next request
//   line excess request sent to reply complete, beyond its wire time: the
//               simulator's pacing and the pseudo-terminal in both directions
//
// usage: link_bench [--baud N] [--programs DIR] [--keep]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// posix_spawn is handed this process's environment, so each child inherits it.
extern char** environ;

#include "bench/bench_figures.h"

namespace {

using tovel::bench::percentile;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// pid stays -1 when spawning failed; callers check for a positive pid.
struct Child {
    pid_t pid = -1;
    int out = -1;  // read end of its stdout, when piped
};

// Starts program with args; stdout piped when pipeOut, else to outFile; stderr to errFile.
Child spawnChild(const fs::path& program, const std::vector<std::string>& args, bool pipeOut, const fs::path& outFile,
            const fs::path& errFile) {
    // With pipeOut, the child's stdout becomes the pipe's write end and both pipe descriptors are
    // then closed in the child; otherwise stdout is opened on outFile, truncated. stdin always
    // reads /dev/null.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (pipeOut && ::pipe(pipeFds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is the program path; the char pointers point into all, which lives until this
    // function returns, past the posix_spawn call.
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    Child child;
    if (::posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent keeps only the read end; with its write end closed, a read returns 0 once the
    // child closes its stdout.
    if (pipeOut && pipeFds[0] >= 0) {
        ::close(pipeFds[1]);
        child.out = pipeFds[0];
    }
    return child;
}

// Returns the child's exit code, 128 plus the signal number when a signal ended it, or -1 when
// waitpid fails.
int waitFor(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads one byte at a time until a newline, end of file, a read error or timeoutMs with nothing to
// read; the timeout counts per byte, not for the whole line, and the newline is not kept.
std::string readFirstLine(int fd, int timeoutMs) {
    std::string line;
    char c;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0 && ::read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
}

// One trace line: its time in ms, whether the program sent it (">") or received it ("<"), and how
// many bytes it holds.
struct Event {
    double ms;
    bool sent;
    int bytes;
};

// "    1234.567 ms  > 52 01 20 10  ; read 0x0120 (block 19 of 704)"
std::vector<Event> parseTrace(const fs::path& path) {
    std::vector<Event> events;
    std::ifstream in(path);
    std::string line;
    // Lines without a number, "ms" and a direction are skipped; the bytes are the words up to ";",
    // so the example line above gives {1234.567, true, 4}.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        double ms = 0;
        std::string unit, direction, word;
        if (!(words >> ms >> unit >> direction) || unit != "ms" || (direction != ">" && direction != "<")) continue;
        int bytes = 0;
        while (words >> word && word != ";") ++bytes;
        events.push_back({ms, direction == ">", bytes});
    }
    return events;
}

struct Figures {
    double elapsed = 0, transfer = 0, wire = 0;
    long bytes = 0;
    std::vector<double> turnaround, excess;
};

// Turnaround is the gap from a received frame to the next sent one; excess is the gap from a sent
// frame to the reply, minus both frames' wire time. At 9600 baud a byte takes 10 × 1000 / 9600 ≈
// 1.042 ms, so a 4-byte request at 100 ms answered by 3 bytes at 110 ms has an excess of 10 − 7 ×
// 1.042 ≈ 2.71 ms.
Figures measure(const std::vector<Event>& events, double elapsedSeconds, int baud) {
    Figures f;
    f.elapsed = elapsedSeconds;
    const double byteMs = 10.0 * 1000.0 / baud;
    double firstSent = -1, last = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        f.bytes += e.bytes;
        if (e.sent && firstSent < 0) firstSent = e.ms;
        last = e.ms;
        if (i == 0) continue;
        const Event& before = events[i - 1];
        if (e.sent && !before.sent) f.turnaround.push_back(e.ms - before.ms);
        if (!e.sent && before.sent) f.excess.push_back(e.ms - before.ms - (before.bytes + e.bytes) * byteMs);
    }
    // Without any sent frame, firstSent stays -1 and the span is counted from 0.
    f.transfer = (last - std::max(firstSent, 0.0)) / 1000.0;
    // The wire time in seconds: 9600 bytes at 9600 baud give 10 s.
    f.wire = static_cast<double>(f.bytes) * 10.0 / baud;
    return f;
}

void print(const char* what, const Figures& f) {
    std::printf("%s\n", what);
    std::printf("  elapsed      %8.3f s   (the command, start to exit)\n", f.elapsed);
    std::printf("  transfer     %8.3f s   (first frame sent to last byte received)\n", f.transfer);
    std::printf("  wire         %8.3f s   (%ld bytes x 10 bits / baud)\n", f.wire, f.bytes);
    std::printf("  ratio        %8.4f     (elapsed / wire; transfer / wire %.4f)\n", f.elapsed / f.wire,
                f.transfer / f.wire);
    std::printf("  turnaround   median %.3f ms, p99 %.3f ms, max %.3f ms over %zu replies\n",
                percentile(f.turnaround, 0.5), percentile(f.turnaround, 0.99), percentile(f.turnaround, 1.0),
                f.turnaround.size());
    std::printf("  line excess  median %.3f ms, p99 %.3f ms, max %.3f ms per exchange\n", percentile(f.excess, 0.5),
                percentile(f.excess, 0.99), percentile(f.excess, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
    int baud = 9600;
    fs::path programs = TOVEL_PROGRAM_DIR;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An unknown argument or a flag missing its value ends with the usage and status 2; atoi
        // gives 0 for a non-number, which the baud check below rejects.
        if (a == "--baud" && i + 1 < argc) baud = std::atoi(argv[++i]);
        else if (a == "--programs" && i + 1 < argc) programs = argv[++i];
        else if (a == "--keep") keep = true;
        else {
            std::fprintf(stderr, "usage: link_bench [--baud N] [--programs DIR] [--keep]\n");
            return 2;
        }
    }
    if (baud <= 0) {
        std::fprintf(stderr, "link_bench: --baud must be above 0\n");
        return 2;
    }
    std::string pattern = (fs::temp_directory_path() / "tovel-link-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's path.
    if (!::mkdtemp(pattern.data())) return 1;
    const fs::path folder = pattern;
    const fs::path cli = programs / "tovel-cli";

    // The simulator prints its device path (--path-only) as the first line of its piped stdout,
    // which becomes the port for every tovel-cli call.
    Child radio = spawnChild(programs / "tovel-radio-sim",
                        {"--state", (folder / "radio.state").string(), "--path-only", "--baud", std::to_string(baud)},
                        true, {}, folder / "radio-err.txt");
    const std::string port = radio.pid > 0 ? readFirstLine(radio.out, 10'000) : std::string();
    if (port.empty()) {
        std::fprintf(stderr, "link_bench: tovel-radio-sim did not start (see %s)\n", (folder / "radio-err.txt").c_str());
        return 1;
    }
    const fs::path document = folder / "radio.dat";
    if (waitFor(spawnChild(cli, {"new", "--out", document.string()}, false, folder / "new-out.txt", folder / "new-err.txt").pid) != 0) {
        std::fprintf(stderr, "link_bench: tovel-cli new failed\n");
        return 1;
    }
    std::printf("link_bench: %d baud, radio on %s, cable without echo (--no-echo)\n\n", baud, port.c_str());

    int status = 0;
    // The write runs before the read, both against the same simulator process.
    for (const char* verb : {"write", "read"}) {
        const bool writing = std::strcmp(verb, "write") == 0;
        const fs::path trace = folder / (std::string(verb) + "-trace.txt");
        // A benchmark's transfers are no radio's history: no backups.
        const std::vector<std::string> args{verb, "--port", port, "--no-echo", "--trace", "--no-backup",
                                            writing ? "--in" : "--out",
                                            writing ? document.string() : (folder / "read.dat").string()};
        const auto start = Clock::now();
        // tovel-cli's stderr goes to the trace file, which parseTrace then reads; elapsed includes
        // starting and ending the process, not only the link.
        const int exit = waitFor(spawnChild(cli, args, false, folder / (std::string(verb) + "-out.txt"), trace).pid);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // A failed transfer stops the loop, but the simulator is still stopped and the folder
        // still handled below.
        if (exit != 0) {
            std::fprintf(stderr, "link_bench: tovel-cli %s failed (status %d, see %s)\n", verb, exit, trace.c_str());
            status = 1;
            break;
        }
        print(writing ? "full write" : "full read", measure(parseTrace(trace), seconds, baud));
        std::printf("\n");
    }
    ::kill(radio.pid, SIGTERM);
    // Reaps the simulator after SIGTERM.
    waitFor(radio.pid);
    // The folder, traces included, is removed unless --keep was given.
    if (keep) std::printf("traces kept in %s\n", folder.c_str());
    else fs::remove_all(folder);
    return status;
}
