/*
 * Registers a factory for the radio-information window; each opening builds a new FrmRadioInfo
 * over the session's record.
 */
#include "link/connect_radio_info.h"

#include "app/text_code_page_choice.h"
#include "link/frm_radio_info.h"
#include "program.h"
#include "window_names.h"

namespace tovel {

void connectRadioInfoWindow(Program& program) {
    program.registerWindow(window_name::kRadioInfo, [&program](frmMain&) -> QWidget* {
        auto* window =
            new FrmRadioInfo(program.texts(), program.session().radioInfo, textCodePageOf(program.settings()));
        // With window as the context object, the connection ends when that window is deleted.
        QObject::connect(&program, &Program::textCodePageChanged, window,
                         [window, &program] { window->showInCodePage(textCodePageOf(program.settings())); });
        return window;
    });
}

}  // namespace tovel
