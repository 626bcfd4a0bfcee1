#pragma once
// The simulator's one loop: bytes from the program reach the radio at line
// speed, the radio's echo and replies go back at line speed, and the state is
// saved after every completed write and when the simulator stops.
#include <filesystem>

#include "radio_pty.h"
#include "sim/emulated_radio.h"
#include "sim/line_schedule.h"

namespace tovel::radio_sim {

struct LoopSettings {
    sim::LineTiming timing;
    bool trace = false;
    bool splitEveryReply = false;
    std::filesystem::path statePath;
};

// Runs until SIGINT, SIGTERM or SIGHUP arrives; then saves the state. Returns
// the exit status: 0 after a clean stop, 1 when the line or the state file failed.
int runRadio(RadioPty& pty, sim::EmulatedRadio& radio, const LoopSettings& settings);

// Blocks the stop signals and installs their handler; RunRadio lets them in only
// while it waits. Call before anything that should not be cut short.
void prepareStopSignals();

}  // namespace tovel::radio_sim
