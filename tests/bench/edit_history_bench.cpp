// edit_history_bench: how long undo and redo take on a document with all 529
// channels: a step that set 40 channels at once (as a paste of 40 rows does),
// a single-value step, and recording that single value (the snapshot and
// label every change costs). Prints the median and the 95th percentile over
// the repeats, in milliseconds.
//
// usage: edit_history_bench [REPEATS]     (default 50 rounds)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/prompt.h"
#include "bench/bench_figures.h"
#include "channels/channel_store.h"
#include "document/channel_table.h"
#include "document/defaults.h"
#include "freq/frequency.h"

namespace {

using namespace tovel;
using bench::fillAllChannels;
using bench::timeOf;



void report(const char* what, const std::vector<double>& ms) {
    std::printf("%-36s n=%-4zu median %7.3f ms   p95 %7.3f ms\n", what, ms.size(), bench::percentile(ms, 0.5),
                bench::percentile(ms, 0.95));
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    UnattendedPrompt prompt(Answer::Ok);
    Messenger messages(prompt, [](int id) { return std::to_string(id); });
    DocumentSession session;
    applyDefaults(session, CivilDate{2026, 12, 12});
    fillAllChannels(session);
    session.startHistory();
    ChannelStore store(session, messages);

    std::vector<double> record40, undo40, redo40, recordOne, undoOne;
    for (int r = 0; r < repeats; ++r) {
        // 40 channels of group 5 changed in one step.
        record40.push_back(timeOf([&] {
            session.recordChange({"paste of 40 channels"}, [&] {
                for (int k = 1; k <= 40; ++k)
                    store.SetChannelValue(5, k, field::kTxTone, std::to_string(1 + (r + k) % 50));
            });
        }));
        undo40.push_back(timeOf([&] { session.undo(); }));
        redo40.push_back(timeOf([&] { session.redo(); }));
        recordOne.push_back(timeOf([&] { store.SetChannelValue(7, 3, field::kRxTone, std::to_string(1 + r % 50)); }));
        undoOne.push_back(timeOf([&] { session.undo(); }));
    }
    std::printf("edit history on a document of %d channels, %d rounds\n", session.working.count(), repeats);
    report("record a 40-channel step", record40);
    report("undo the 40-channel step", undo40);
    report("redo the 40-channel step", redo40);
    report("record one value (SetChannelValue)", recordOne);
    report("undo one value", undoOne);
    return 0;
}
