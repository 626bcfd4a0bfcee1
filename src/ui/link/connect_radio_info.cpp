#include "link/connect_radio_info.h"

#include "link/frm_radio_info.h"
#include "program.h"
#include "window_names.h"

namespace tovel {

void connectRadioInfoWindow(Program& program) {
    program.registerWindow(window_name::kRadioInfo, [&program](frmMain&) -> QWidget* {
        return new FrmRadioInfo(program.texts(), program.session().radioInfo);
    });
}

}  // namespace tovel
