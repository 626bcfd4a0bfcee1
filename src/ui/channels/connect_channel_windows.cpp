#include "channels/connect_channel_windows.h"

#include <QMetaObject>

#include <memory>

#include "channels/channel_editing.h"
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
    program.registerWindow(window_name::kChannelGrid, [editing](frmMain& main) -> QWidget* {
        editing->showEditorWindow = [&main] { return main.ShowChildWindow(kChannelEditorWindow); };
        editing->loadTree = [&main] { main.LoadTree(); };
        editing->reShowInit = [&main] {
            if (QWidget* resetMode = main.childWindow(window_name::kResetMode))
                QMetaObject::invokeMethod(resetMode, "ReShowInit");
        };
        return new FrmCommChInfo(*editing);
    });
    program.registerWindow(kChannelEditorWindow,
                           [editing](frmMain&) -> QWidget* { return new FrmCHInfoEdit(*editing); });
}

}  // namespace tovel
