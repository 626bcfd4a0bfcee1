#include "program.h"
#include "channels/connect_channel_windows.h"
#include "features/connect_feature_windows.h"
#include "features/connect_tone_tips.h"
#include "link/connect_port_windows.h"
#include "link/radio_transfers.h"
#include "link/connect_radio_info.h"
#include "print_commands.h"

namespace tovel {

// Each later part of the program (channel grid and editor, radio features,
// radio link) registers its windows and commands here, e.g.
//   program.registerWindow(window_name::kChannelGrid, [](frmMain& main) { ... });
//   program.registerCommand(command_name::kReadFromRadio, [](frmMain& main) { ... });
//   program.setInitialSetup(...);
// Until then their menu entries, buttons and tree nodes stay disabled.
void connectParts(Program& program) {
    connectChannelWindows(program);
    connectFeatureWindows(program);
    connectToneTips(program);
    connectPortWindows(program);
    connectRadioTransfers(program);
    connectRadioInfoWindow(program);
    connectPrintCommands(program);
}

}  // namespace tovel
