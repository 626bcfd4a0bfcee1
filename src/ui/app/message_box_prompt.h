#pragma once
// The Prompt of the running program: message boxes titled with the
// application title, the open and save dialogs, a text input box.
#include <QString>

#include <functional>

#include "base/prompt.h"

class QMessageBox;
class QWidget;

namespace tovel {

// The message box for a question, not yet shown: appTitle unless the
// question carries its own title.
QMessageBox* buildMessageBox(const Question& question, const QString& appTitle, QWidget* parent);
// The answer for the button a message box was closed with.
Answer answerOfButton(int standardButton, Buttons buttons);

class MessageBoxPrompt : public Prompt {
public:
    // title gives the application title (text 12000) when a box opens.
    explicit MessageBoxPrompt(std::function<QString()> title) : title_(std::move(title)) {}

    Answer ask(const Question& question) override;
    std::optional<std::string> chooseFile(const FileChoice& choice) override;
    std::optional<std::string> askText(const TextRequest& request) override;

private:
    std::function<QString()> title_;
};

}  // namespace tovel
