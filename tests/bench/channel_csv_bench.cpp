// channel_csv_bench: the channel list of a full document (529 channels) exported
// and imported in both CSV formats, and 40 grid rows pasted into another group
// through the channel store. Prints the median and the slowest of the runs in ms;
// the aim is under 50 ms each.
//
// usage: channel_csv_bench [--runs N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "channels/channel_csv.h"
#include "channels/channel_store.h"
#include "document/channel_table.h"
#include "document/session.h"

namespace {

using namespace tovel;
using Clock = std::chrono::steady_clock;

// Runs step the given number of times and prints the median and the slowest wall time in
// milliseconds, via percentile 0.5 and 1.0 of the sorted times; with 20 runs the median index is
// 0.5 × 19 + 0.5 = 10, so it is the eleventh-fastest run.
void report(const char* what, int runs, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf("%-34s median %7.2f ms   slowest %7.2f ms\n", what, bench::percentile(ms, 0.5),
                bench::percentile(ms, 1.0));
}

// Fills every channel 1..kMaxChannels, stepping the frequency 0.005 up from 26.0 and starting over
// every 600 channels, with tones, shift direction and modulation varied by channel number.
Document fullDocument(const BandLimits& band) {
    Document doc;
    for (int n = 1; n <= kMaxChannels; ++n) {
        NewChannel(doc, n, formatFixed(26.0 + 0.005 * (n % 600), 5), band);
        ChannelRecord& c = doc.slots[doc.count() - 1];
        c.rxTone = static_cast<int16_t>(n % 265);
        c.txTone = static_cast<int16_t>((n * 3) % 265);
        c.shiftDirection = static_cast<uint8_t>(n % 3);
        c.offsetFrequency = "0010000";
        c.modulation = static_cast<int16_t>(n % 2);
    }
    return doc;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    // Only a "--runs" with a value after it counts; atoi gives 0 for a non-number, and max keeps
    // at least one run so percentile has a time to pick.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

    DocumentSession session;
    session.working = fullDocument(session.band);
    UnattendedPrompt prompt(Answer::Ok);
    Messenger messages(prompt, {});
    ChannelStore store(session, messages);

    // Each format is exported first, and its import reuses the csv left by the last export run, so
    // the import always reads the format just written.
    for (const CsvFormat format : {CsvFormat::Own, CsvFormat::Common}) {
        const char* name = format == CsvFormat::Own ? "own" : "common";
        std::string csv;
        report((std::string("export 529 channels, ") + name).c_str(), runs,
               [&] { csv = channelsToCsv(session.working, format, session.band); });
        report((std::string("import 529 channels, ") + name).c_str(), runs, [&] {
            // A fresh session and store for each run, so no run imports into a document an earlier
            // run changed.
            DocumentSession fresh;
            ChannelStore into(fresh, messages);
            into.ApplyImport(planImport(csv, fresh.working, fresh.band));
        });
    }

    std::vector<int> numbers;
    for (int n = 121; n <= 160; ++n) numbers.push_back(n);
    // The 40 rows (channels 121..160) are turned into CSV once, outside the timing.
    const std::string rows = channelRowsToCsv(session.working, numbers, session.band);
    const Document before = session.working;
    report("paste of 40 rows into group 6", runs, [&] {
        // The full document is restored before each paste, so every run pastes into the same
        // starting state instead of into the result of the run before.
        session.working = before;
        session.working.record.optFeatures.currentGroup = 6;
        store.PasteCsv(6, 1, rows);
    });
    return 0;
}
