/*
 * Asks for the link password in FrmPassWord, over the active modal window if there is one, else
 * over the set parent; Cancel gives no value.
 */
#include "link/desktop_link_decisions.h"

#include <QApplication>

#include "link/frm_pass_word.h"

namespace tovel {

std::optional<std::string> DesktopLinkDecisions::password(const std::string& current) {
    QWidget* over = QApplication::activeModalWidget();
    FrmPassWord dialog(texts_, current, over ? over : parent_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.password();
}

}  // namespace tovel
