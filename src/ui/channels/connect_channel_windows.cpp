/*
 * Registers the channel grid, the channel editor, the CSV commands and the row commands with the
 * program. One ChannelEditing is created here and captured by every factory and command, so all of
 * them share one edit state and one record of which window is open. Each time the grid is created,
 * its factory points the main-window hooks at the frame that asked for it. The row commands act
 * only when the grid is open and is also the main window's current child.
 */
#include "channels/connect_channel_windows.h"

#include <QMetaObject>

#include <memory>
#include <utility>

#include "channels/channel_editing.h"
#include "channels/channel_list_commands.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/frm_comm_ch_info.h"
#include "frm_main.h"
#include "program.h"
#include "window_names.h"

namespace tovel {

void connectChannelWindows(Program& program) {
    // The edit state the two windows share lives as long as the program.
    auto editing = std::make_shared<ChannelEditing>(program.session(), program.channels(), program.texts(),
                                                    program.messages(), program.settings());
    // The hooks capture the main window by reference and are set again on each creation of the
    // grid, so they always point at the frame that made the most recent grid.
    program.registerWindow(window_name::kChannelGrid, [editing](frmMain& main) -> QWidget* {
        editing->showEditorWindow = [&main] { return main.ShowChildWindow(kChannelEditorWindow); };
        editing->loadTree = [&main] { main.LoadTree(); };
        editing->reShowInit = [&main] {
            // The reset-mode window is reached by name and by invoking its ReShowInit slot, so
            // nothing here depends on its type; when it is not open, nothing happens.
            if (QWidget* resetMode = main.childWindow(window_name::kResetMode))
                QMetaObject::invokeMethod(resetMode, "ReShowInit");
        };
        return new FrmCommChInfo(*editing);
    });
    // The editor factory sets no hooks; it relies on those the grid's factory already set.
    program.registerWindow(kChannelEditorWindow,
                           [editing](frmMain&) -> QWidget* { return new FrmCHInfoEdit(*editing); });
    program.registerCommand(command_name::kExportChannels,
                            [editing](frmMain&) { exportChannelList(*editing, CsvFormat::Own); });
    program.registerCommand(command_name::kExportCommon,
                            [editing](frmMain&) { exportChannelList(*editing, CsvFormat::Common); });
    program.registerCommand(command_name::kImportChannels,
                            [editing](frmMain& main) { importChannelList(*editing, &main); });
    // The row commands act on the channel grid while it is the window the user
    // works in: Delete pressed in another window deletes no channel.
    const std::pair<QString, void (FrmCommChInfo::*)()> rowCommands[] = {
        {command_name::kCutRows, &FrmCommChInfo::cutRows},
        {command_name::kCopyRows, &FrmCommChInfo::copyRows},
        {command_name::kPasteRows, &FrmCommChInfo::pasteRows},
        {command_name::kDeleteRows, &FrmCommChInfo::deleteRows},
    };
    // Each command captures the shared state together with its own member pointer. The grid is
    // looked up when the command runs, not when it is registered, because the grid may be opened
    // and closed many times.
    for (const auto& [name, run] : rowCommands)
        program.registerCommand(name, [editing, run](frmMain& main) {
            FrmCommChInfo* grid = editing->grid.get();
            // The check against the current child window is what keeps a cut, copy, paste or
            // delete typed in another window away from the grid.
            if (grid && main.currentChildWindow() == grid) (grid->*run)();
        });
}

}  // namespace tovel
