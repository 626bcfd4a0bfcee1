/*
 * Hooks the two serial-port dialogs into the program. The first-run set-up callback runs
 * LoadFrmLink with a port object of its own and reports whether the radio answered. The
 * port-setting command runs FrmSetComm and, on OK, rewrites the status bar's port panel. Both read
 * the port table afresh from the setup file each time they run.
 */
#include "link/connect_port_windows.h"

#include <QLabel>

#include "app/main_window_rules.h"
#include "base/text_ids.h"
#include "frm_main.h"
#include "link/frm_set_comm.h"
#include "link/load_frm_link.h"
#include "program.h"
#include "qt_serial_devices.h"
#include "qt_serial_port.h"
#include "window_helpers.h"
#include "window_names.h"

namespace tovel {

void connectPortWindows(Program& program) {
    program.setInitialSetup([&program](Settings& settings) {
        const PortTable ports = systemPortTable(settings.mySetupFile());
        QtSerialPort port;  // the dialog's own; closed when the dialog closes
        port.setWords(program.texts().lookup());
        LoadFrmLink dialog(settings, program.texts(), program.messages(), ports, port);
        dialog.exec();
        // The set-up's result is whether the radio answered during the dialog, not how the dialog
        // was closed.
        return dialog.radioAnswered();
    });
    program.registerCommand(command_name::kPortSetting, [&program](frmMain& main) {
        const PortTable ports = systemPortTable(program.settings().mySetupFile());
        FrmSetComm dialog(program.settings(), program.texts(), ports, &main);
        // On anything but OK the status bar is left as it was.
        if (dialog.exec() != QDialog::Accepted) return;
        // The status bar shows the port chosen, not the one before.
        if (auto* panel = main.findChild<QLabel*>(QStringLiteral("Panels_3")))
            panel->setText(qs(portPanelText(toStd(program.text(text_id::kStatusPort)), program.settings().comPort)));
    });
}

}  // namespace tovel
