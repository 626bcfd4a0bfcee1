/*
 * Registers a factory that builds a new tone window from the program's services, with its own
 * timer named ToneTimer and its own tone generator. It captures program by reference, so the
 * program must outlive the registration.
 */
#include "features/connect_tone_tips.h"

#include <memory>

#include "features/frm_tone_tips.h"
#include "frm_main.h"
#include "program.h"
#include "qt_timer.h"
#include "qt_tone_generator.h"
#include "window_names.h"

namespace tovel {

void connectToneTips(Program& program) {
    program.registerWindow(window_name::kToneTips, [&program](frmMain&) -> QWidget* {
        return new FrmToneTips(program.session(), program.channels(), program.texts(), program.messages(),
                               std::make_unique<QtTimer>(QStringLiteral("ToneTimer")),
                               std::make_unique<QtToneGenerator>());
    });
}

}  // namespace tovel
