#pragma once
// Helpers shared by the windows: texts from the language table, the standard
// button captions and the OK/Cancel row of a dialog, drop-down selection rules,
// and Enter moving the focus on.
#include <QRect>
#include <QString>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QWidget;

namespace tovel {

class LanguageTable;
class Messenger;

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string toStd(const QString& text) { return text.toStdString(); }

// The text of id, as a QString.
QString LanguageText(const LanguageTable& texts, int id);

// CommandOK 9017, CommandCancel 9018; CommandClose 9023, CommandHelp 9025.
// The buttons are found by object name among the window's children.
void SetOkCancelCaptions(QWidget* window, const LanguageTable& texts);
void SetCloseHelpCaptions(QWidget* window, const LanguageTable& texts);

// One button of a dialog's foot: its object name and caption.
struct DialogButton {
    QString name;
    QString caption;
};

// The foot of a dialog: OK, the default button, and Cancel at the right of a
// row. OK calls onOk; Cancel rejects the dialog. The caller adds the row to
// the dialog's layout.
QHBoxLayout* okCancelRow(QDialog* dialog, const DialogButton& ok, const DialogButton& cancel,
                         std::function<void()> onOk);
// The same with CommandOK and CommandCancel, captioned 9017 and 9018.
QHBoxLayout* okCancelRow(QDialog* dialog, const LanguageTable& texts, std::function<void()> onOk);

// A window's geometry made to fit the available area of a screen: no larger
// than the area, and moved just enough to lie inside it. A geometry stored at
// another display scale or on a larger screen then still shows whole.
QRect fittedToScreen(const QRect& wanted, const QRect& available);
// The same on the screen under the middle of wanted, else the primary screen.
QRect fittedToScreen(const QRect& wanted);

// Values above 1 are taken as 0.
void SetCheckFromValue(QCheckBox* box, int value);
// The number in the drop-down's text when an entry is selected and the text is a number.
long ComboNumberOr(const QComboBox* combo, long fallback);
// The selected entry, or value when none is selected.
int ComboIndexOr(const QComboBox* combo, int value);
// Empty list: nothing selected; otherwise the first equal entry, or entry 0.
void SelectComboByText(QComboBox* combo, const QString& text);
// Empty list: nothing selected; an index inside the list: that entry; outside: entry 0.
void SelectComboByIndex(QComboBox* combo, int index);

// Enter or Return in the control moves the focus to the next control, as Tab
// does, and is consumed.
void enterMovesFocus(QWidget* control);

// An unexpected failure inside a procedure: a message box whose text names
// the window and the procedure ("frmCommChInfo_EnterGridEdit").
void reportFailure(Messenger& messages, std::string_view procedure);

// Runs step. When it fails, ReportFailure names the procedure, the rest of the
// step is abandoned and the window stays usable; the result is then false.
template <class Step>
bool guarded(Messenger& messages, std::string_view procedure, Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception&) {
        reportFailure(messages, procedure);
        return false;
    }
}

}  // namespace tovel
