/*
 * Creates one FeatureEditing context from the program's services and registers factories for three
 * feature windows. Every factory captures the same shared pointer, so each window built is handed
 * the one shared context.
 */
#include "features/connect_feature_windows.h"

#include <memory>

#include "features/feature_editing.h"
#include "features/frm_emb_msg.h"
#include "features/frm_opt_features.h"
#include "features/frm_reset_mode.h"
#include "program.h"
#include "window_names.h"

namespace tovel {

void connectFeatureWindows(Program& program) {
    // What the windows share lives as long as the program.
    auto editing = std::make_shared<FeatureEditing>(program.session(), program.channels(), program.texts(),
                                                    program.messages(), program.settings());
    program.registerWindow(window_name::kOptFeatures,
                           [editing](frmMain&) -> QWidget* { return new FrmOptFeatures(*editing); });
    program.registerWindow(window_name::kResetMode,
                           [editing](frmMain&) -> QWidget* { return new FrmResetMode(*editing); });
    program.registerWindow(window_name::kEmbeddedMessage,
                           [editing](frmMain&) -> QWidget* { return new FrmEmbMsg(*editing); });
}

}  // namespace tovel
