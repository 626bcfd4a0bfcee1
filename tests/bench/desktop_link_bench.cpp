// desktop_link_bench: a full write and a full read through the desktop
// program's own windows (offscreen): Program > Write, then Program > Read,
// against tovel-radio-sim at 9600 baud on a pseudo-terminal. It prints per
// transfer:
//
//   elapsed     from the confirmation (OK to 9005/9004) to the progress window closing
//   wire        (bytes sent + bytes received) x 10 bits / baud, from the radio's trace
//   ratio       elapsed / wire
//   turnaround  as the radio sees it: from the last byte of its reply reaching
//               the program to the program's next frame going on the line
//
// usage: desktop_link_bench [--keep]
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "app/program.h"
#include "base/text_ids.h"
#include "e2e/radio_sim_process.h"
#include "link/radio_transfers.h"

#include "bench/bench_figures.h"

namespace {

using tovel::bench::percentile;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace tovel;

constexpr int kBaud = 9600;
constexpr int kPort = 16;

// Answers every question with its first button and notes when the
// confirmation was answered and when the last message came.
class BenchPrompt : public Prompt {
public:
    Clock::time_point confirmed;
    int lastId = -1;
    Answer ask(const Question& question) override {
        if (question.textId == text_id::kConfirmRead || question.textId == text_id::kConfirmWrite)
            confirmed = Clock::now();
        lastId = question.textId;
        return question.buttons == Buttons::RetryCancel ? Answer::Retry : Answer::Ok;
    }
    std::optional<std::string> chooseFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> askText(const TextRequest&) override { return std::nullopt; }
};

struct Trace {
    long bytes = 0;
    std::vector<double> turnaround;
};

// The radio's trace: "  12.345 ms  program -> radio  50 52 ...  (...)" and
// "  13.000 ms  radio -> program  5A 4E 06  (reply, on the line until 16.125 ms)".
Trace readTrace(const fs::path& path) {
    Trace trace;
    const double byteMs = 10.0 * 1000.0 / kBaud;
    std::ifstream in(path);
    std::string line;
    double replyOnLineUntil = -1;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        double ms = 0;
        std::string unit, from, arrow, to, word;
        if (!(words >> ms >> unit >> from >> arrow >> to) || unit != "ms" || arrow != "->") continue;
        int count = 0;
        while (words >> word && word.front() != '(') ++count;
        trace.bytes += count;
        if (from == "program") {
            // ms is when the frame's last byte reached the radio: the frame went on
            // the line (the program wrote it) one byte time before its first byte arrived.
            const double written = ms - count * byteMs;
            if (replyOnLineUntil >= 0) trace.turnaround.push_back(written - replyOnLineUntil);
            replyOnLineUntil = -1;
        } else if (auto at = line.find("on the line until "); at != std::string::npos) {
            replyOnLineUntil = std::atof(line.c_str() + at + 18);
        }
    }
    return trace;
}

void writeSetup(const fs::path& root, const std::string& device) {
    fs::create_directories(root / "language");
    std::ofstream(root / "language" / "mysetup.ini", std::ios::trunc)
        << "[language]\nIsFirstRun=0\ncomPort=" << kPort << "\nCurrentLanguage=1\n[ports]\nCOM" << kPort << "="
        << device << "\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const bool keep = app.arguments().contains(QStringLiteral("--keep"));
    e2e::TempFolder folder;
    const fs::path root = folder.path();
    writeSetup(root, "/dev/null");

    BenchPrompt prompt;
    ProgramOptions options;
    options.programFolder = TOVEL_PROGRAM_DIR;
    options.installationRoot = root;
    options.prompt = &prompt;
    options.settingsOrganisation = QStringLiteral("tovel-desktop-link-bench");
    options.backupFolder = root / "backups";
    options.environment = environmentFromMap({{"LANG", "en_US.UTF-8"}});
    Program program(options);
    connectParts(program);
    if (!program.start()) return std::fprintf(stderr, "desktop_link_bench: the program did not start\n"), 1;
    frmMain& main = program.showMainWindow();
    program.settings().noEcho = true;  // the simulator does not echo: no first handshake time-out
    auto* transfers = program.findPart<RadioTransfers>();

    std::printf("desktop_link_bench: through the program's windows (offscreen), %d baud\n", kBaud);
    struct Step {
        const char* what;
        const char* entry;
        int done;
        const char* reset;
    };
    const Step steps[] = {{"full write", "mnuWriteToRadio", text_id::kWriteDone, "--reset-state"},
                          {"full read", "mnuReadFromRadio", text_id::kReadDone, nullptr}};
    for (const Step& step : steps) {
        const fs::path trace = root / (std::string(step.entry) + "-trace.txt");
        std::vector<std::string> args{"--path-only", "--trace", "--state", (root / "radio.state").string()};
        if (step.reset) args.push_back(step.reset);
        e2e::RadioSimProcess sim(args, trace);
        if (sim.devicePath().empty()) return std::fprintf(stderr, "desktop_link_bench: the radio did not start\n"), 1;
        writeSetup(root, sim.devicePath());

        // The progress window closes when the link ends: that is the transfer's end.
        Clock::time_point ended{};
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (FrmProgress* window = transfers->progressWindow()) {
                QObject::connect(window, &QDialog::finished, [&] { ended = Clock::now(); });
                watch.stop();
            }
        });
        watch.start();
        prompt.lastId = -1;
        main.findChild<QAction*>(QString::fromLatin1(step.entry))->trigger();
        const auto deadline = Clock::now() + std::chrono::seconds(120);
        while ((prompt.lastId != step.done || transfers->busy()) && Clock::now() < deadline)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (prompt.lastId != step.done || ended == Clock::time_point{})
            return std::fprintf(stderr, "desktop_link_bench: %s did not succeed (last message %d; trace %s)\n",
                                step.what, prompt.lastId, trace.c_str()),
                   1;
        sim.stop(SIGTERM);
        const Trace figures = readTrace(trace);
        const double elapsed = std::chrono::duration<double>(ended - prompt.confirmed).count();
        const double wire = static_cast<double>(figures.bytes) * 10.0 / kBaud;
        std::printf("%s\n", step.what);
        std::printf("  elapsed      %8.3f s   (confirmation to progress window closed)\n", elapsed);
        std::printf("  wire         %8.3f s   (%ld bytes x 10 bits / baud)\n", wire, figures.bytes);
        std::printf("  ratio        %8.4f\n", elapsed / wire);
        std::printf("  turnaround   median %.3f ms, p99 %.3f ms, max %.3f ms over %zu replies (as the radio sees it)\n",
                    percentile(figures.turnaround, 0.5), percentile(figures.turnaround, 0.99),
                    percentile(figures.turnaround, 1.0), figures.turnaround.size());
        if (keep) {
            const fs::path kept = fs::temp_directory_path() / trace.filename();
            fs::copy_file(trace, kept, fs::copy_options::overwrite_existing);
            std::printf("  trace kept in %s\n", kept.c_str());
        }
    }
    program.runExitSteps();
    return 0;
}
