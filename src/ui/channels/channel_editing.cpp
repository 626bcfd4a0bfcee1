/*
 * Opens and closes child windows, which may sit in an MDI frame or stand as top-level windows, and
 * formats typed frequencies. showEditor reuses an open channel editor before anything else;
 * addHelpCloseRow wires Close through closeChildWindow.
 */
#include "channels/channel_editing.h"

#include <QBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "base/text.h"
#include "freq/frequency.h"
#include "channels/frm_ch_info_edit.h"
#include "window_helpers.h"

namespace tovel {

QString ChannelEditing::text(int id) const { return LanguageText(texts, id); }

void ChannelEditing::showEditor() {
    // An editor that is already open is brought forward instead of a second one being made: its
    // MDI frame is activated, or else the window itself is raised.
    if (FrmCHInfoEdit* open = editor.get()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
            if (frame->mdiArea()) frame->mdiArea()->setActiveSubWindow(frame);
        } else {
            open->activateWindow();
            open->raise();
        }
        open->setFocus();
        return;
    }
    // When a showEditorWindow callback is set, opening is left to it; only otherwise is a window
    // built here from this object and shown.
    if (showEditorWindow) {
        showEditorWindow();
        return;
    }
    auto* window = new FrmCHInfoEdit(*this);
    window->show();
}

QString formatTypedFrequency(const QString& typed) {
    const auto value = parseNumber(typedDecimalText(toStd(typed)));
    // Text that does not parse is returned exactly as typed; a parsed value is written with five
    // decimals.
    return value ? qs(formatFixed(*value, 5)) : typed;
}

void closeChildWindow(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) frame->close();
    else window->close();
}

HelpCloseButtons addHelpCloseRow(QWidget* window, QBoxLayout* outer) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The captions are fixed English words; SetCloseHelpCaptions can later replace them through
    // the object names CommandHelp and CommandClose.
    auto* help = new QPushButton(QStringLiteral("Help"), window);
    help->setObjectName(QStringLiteral("CommandHelp"));
    auto* close = new QPushButton(QStringLiteral("Close"), window);
    close->setObjectName(QStringLiteral("CommandClose"));
    row->addWidget(help);
    row->addWidget(close);
    outer->addLayout(row);
    // Help is left unconnected; the caller gets both buttons back to wire it.
    QObject::connect(close, &QPushButton::clicked, window, [window] { closeChildWindow(window); });
    return {help, close};
}

}  // namespace tovel
