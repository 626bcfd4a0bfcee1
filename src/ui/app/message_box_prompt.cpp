#include "message_box_prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "window_helpers.h"

namespace tovel {
namespace {

QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
        case Icon::None: return QMessageBox::NoIcon;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning:
        case Icon::Exclamation: return QMessageBox::Warning;
        case Icon::Question: return QMessageBox::Question;
        case Icon::Critical: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Core composes line breaks as CR LF.
QString DisplayText(const std::string& text) { return Qs(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

QWidget* DialogParent() { return QApplication::activeWindow(); }

}  // namespace

QMessageBox* BuildMessageBox(const Question& question, const QString& appTitle, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setWindowTitle(question.title.empty() ? appTitle : Qs(question.title));
    box->setText(DisplayText(question.text));
    box->setIcon(IconOf(question.icon));
    box->setStandardButtons(ButtonsOf(question.buttons));
    box->setProperty("textId", question.textId);
    return box;
}

Answer AnswerOfButton(int standardButton, Buttons buttons) {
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
    QMessageBox* box = BuildMessageBox(question, title_ ? title_() : QString(), DialogParent());
    int button = box->exec();
    delete box;
    return AnswerOfButton(button, question.buttons);
}

std::optional<std::string> MessageBoxPrompt::chooseFile(const FileChoice& choice) {
    QFileDialog dialog(DialogParent());
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setWindowTitle(title_ ? title_() : QString());
    dialog.setNameFilter(Qs(choice.filterText));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (choice.mode == FileMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("dat"));
        if (!choice.presetPath.empty()) dialog.selectFile(Qs(choice.presetPath));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> MessageBoxPrompt::askText(const TextRequest& request) {
    QInputDialog dialog(DialogParent());
    dialog.setWindowTitle(request.title.empty() ? (title_ ? title_() : QString()) : Qs(request.title));
    dialog.setLabelText(DisplayText(request.text));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(request.secret ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(Qs(request.initialText));
    if (request.maxLength > 0)
        if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(request.maxLength);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace tovel
