/*
 * Implements the program's prompts with Qt standard dialogs: message boxes, file choosers and text
 * input. Mapping functions turn the core's Buttons and Icon values into QMessageBox flags, and
 * turn the pressed standard button back into an Answer. Each dialog is parented to the active
 * window. Message boxes and text input use the request's own title when it has one. Otherwise, and
 * always for file choosers, the title comes from the title_ callback when set, and is empty if
 * not.
 */
#include "message_box_prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "window_helpers.h"

namespace tovel {
namespace {

QMessageBox::StandardButtons buttonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enumerators; it falls back to a single OK button.
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(Icon icon) {
    switch (icon) {
        case Icon::None: return QMessageBox::NoIcon;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning:
        // Warning and Exclamation both map to the one warning icon Qt offers.
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Core composes line breaks as CR LF.
QString displayText(const std::string& text) { return qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// With no active window the result is null, and the dialogs open as top-level windows.
QWidget* dialogParent() { return QApplication::activeWindow(); }

}  // namespace

QMessageBox* buildMessageBox(const Question& question, const QString& appTitle, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setWindowTitle(question.title.empty() ? appTitle : qs(question.title));
    box->setText(displayText(question.text));
    box->setIcon(iconOf(question.icon));
    box->setStandardButtons(buttonsOf(question.buttons));
    box->setProperty("textId", question.textId);
    return box;
}

// Takes the value exec returned; the Buttons value is needed only to pick the answer when no
// listed button was pressed.
Answer answerOfButton(int standardButton, Buttons buttons) {
    switch (standardButton) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Retry: return Answer::Retry;
        case QMessageBox::Cancel: return Answer::Cancel;
        default:
            // Closed by the window's close button or Escape: the harmless answer.
            return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

Answer MessageBoxPrompt::ask(const Question& question) {
    QMessageBox* box = buildMessageBox(question, title_ ? title_() : QString(), dialogParent());
    int button = box->exec();
    // The box is freed as soon as exec returns; only the saved button value is used afterwards.
    delete box;
    return answerOfButton(button, question.buttons);
}

std::optional<std::string> MessageBoxPrompt::chooseFile(const FileChoice& choice) {
    QFileDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setWindowTitle(title_ ? title_() : QString());
    dialog.setNameFilter(qs(choice.filterText));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (choice.mode == FileMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // "*.csv" gives "csv"; documents are ".dat".
        const bool hasSuffix = choice.pattern.size() > 2 && choice.pattern.starts_with("*.");
        // A pattern of "*." alone, or one without that prefix, falls back to "dat".
        dialog.setDefaultSuffix(hasSuffix ? qs(choice.pattern.substr(2)) : QStringLiteral("dat"));
        // A preset path is offered only when saving; open mode always starts without one.
        if (!choice.presetPath.empty()) dialog.selectFile(qs(choice.presetPath));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling, or accepting with nothing selected, gives nullopt; otherwise only the first
    // selected file is returned, as UTF-8.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> MessageBoxPrompt::askText(const TextRequest& request) {
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(request.title.empty() ? (title_ ? title_() : QString()) : qs(request.title));
    dialog.setLabelText(displayText(request.text));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(request.secret ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(qs(request.initialText));
    // A maxLength of 0 or less sets no limit; the limit is set on the dialog's own line edit,
    // found among its children.
    if (request.maxLength > 0)
        if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(request.maxLength);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace tovel
