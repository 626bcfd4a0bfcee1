/*
 * Implements small helpers shared by the windows: captions taken from the language table and set
 * on buttons found by object name, the OK/Cancel foot of a dialog, fallback rules for drop-downs,
 * fitting a geometry onto a screen, and an event filter that turns Enter into a focus move. The
 * helpers are independent of one another; callers combine them while building a window.
 */
#include "window_helpers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "base/language.h"
#include "base/prompt.h"
#include "base/text.h"
#include "base/text_ids.h"

namespace tovel {
namespace {

// Does nothing when the window has no button of that name, so a window may lack any of the
// captioned buttons.
void setButtonCaption(QWidget* window, const char* name, const QString& caption) {
    if (auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name))) button->setText(caption);
}

class EnterToTab : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (auto* widget = qobject_cast<QWidget*>(watched)) {
                    if (QWidget* next = widget->nextInFocusChain()) {
                        // Skip what cannot take the focus, as Tab does.
                        while (next != widget && !(next->focusPolicy() & Qt::TabFocus && next->isEnabled() &&
                                                   next->isVisible()))
                            next = next->nextInFocusChain();
                        // If no other control qualifies, the loop comes back to widget itself,
                        // which then keeps the focus.
                        next->setFocus(Qt::TabFocusReason);
                    }
                }
                // Enter and Return are consumed for any watched object, even one that is not a
                // widget; every other event goes on to the default handling.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QString LanguageText(const LanguageTable& texts, int id) { return qs(texts.text(id)); }

void SetOkCancelCaptions(QWidget* window, const LanguageTable& texts) {
    setButtonCaption(window, "CommandOK", LanguageText(texts, text_id::kButtonOk));
    setButtonCaption(window, "CommandCancel", LanguageText(texts, text_id::kButtonCancel));
}

void SetCloseHelpCaptions(QWidget* window, const LanguageTable& texts) {
    setButtonCaption(window, "CommandClose", LanguageText(texts, text_id::kButtonClose));
    setButtonCaption(window, "CommandHelp", LanguageText(texts, text_id::kButtonHelp));
}

QHBoxLayout* okCancelRow(QDialog* dialog, const DialogButton& ok, const DialogButton& cancel,
                         std::function<void()> onOk) {
    auto* okButton = new QPushButton(ok.caption, dialog);
    okButton->setObjectName(ok.name);
    // As the default button, OK answers Enter pressed anywhere in the dialog.
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(cancel.caption, dialog);
    cancelButton->setObjectName(cancel.name);
    // The slot runs with dialog as its context, so the connection ends with the dialog; OK does
    // not close the dialog by itself, which is left to onOk.
    QObject::connect(okButton, &QPushButton::clicked, dialog, std::move(onOk));
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);

    // The layout has no parent; it belongs to whichever layout the caller adds it to.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    return row;
}

QHBoxLayout* okCancelRow(QDialog* dialog, const LanguageTable& texts, std::function<void()> onOk) {
    return okCancelRow(dialog, {QStringLiteral("CommandOK"), LanguageText(texts, text_id::kButtonOk)},
                       {QStringLiteral("CommandCancel"), LanguageText(texts, text_id::kButtonCancel)}, std::move(onOk));
}

// Only exactly 1 checks the box; 0, 2 and -1 all clear it.
void SetCheckFromValue(QCheckBox* box, int value) { box->setChecked(value == 1); }

long ComboNumberOr(const QComboBox* combo, long fallback) {
    if (combo->currentIndex() < 0) return fallback;
    // With no entry selected the text is not parsed at all; otherwise the parsing and the fallback
    // on unreadable text are left to TextToLongOr.
    return TextToLongOr(toStd(combo->currentText()), fallback);
}

int ComboIndexOr(const QComboBox* combo, int value) {
    return combo->currentIndex() >= 0 ? combo->currentIndex() : value;
}

void SelectComboByText(QComboBox* combo, const QString& text) {
    // Returning the void call ends the function right after clearing the selection.
    if (combo->count() == 0) return combo->setCurrentIndex(-1);
    int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The match is exact and case-sensitive: with the entries "12.5" and "25", the text "25"
    // selects entry 1, while "25.0" or "" selects entry 0.
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

void SelectComboByIndex(QComboBox* combo, int index) {
    if (combo->count() == 0) return combo->setCurrentIndex(-1);
    // With three entries, 2 selects entry 2, while 3 or -1 selects entry 0.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

QRect fittedToScreen(const QRect& wanted, const QRect& available) {
    if (available.isEmpty()) return wanted;
    const QSize size = wanted.size().boundedTo(available.size());
    // For example, a 400×300 window wanted at (1900, 50) on a 1920×1080 area at (0, 0) keeps its
    // size, moves left to 1520 and keeps top 50; a 2500×1200 window shrinks to 1920×1080 at (0,
    // 0).
    const int left = std::clamp(wanted.left(), available.left(), available.left() + available.width() - size.width());
    const int top = std::clamp(wanted.top(), available.top(), available.top() + available.height() - size.height());
    return {QPoint(left, top), size};
}

QRect fittedToScreen(const QRect& wanted) {
    QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // When there is neither a screen under the centre nor a primary screen, wanted is returned
    // unchanged.
    return screen ? fittedToScreen(wanted, screen->availableGeometry()) : wanted;
}

// The filter is parented to the control, so it is deleted with it.
void enterMovesFocus(QWidget* control) { control->installEventFilter(new EnterToTab(control)); }

// The procedure's name is the whole message text, shown with a critical icon and a single OK
// button.
void reportFailure(Messenger& messages, std::string_view procedure) {
    messages.showLiteral(std::string(procedure), Buttons::Ok, Icon::Critical);
}

}  // namespace tovel
