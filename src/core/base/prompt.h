#pragma once
// The one interface through which core code shows a message or asks the user
// something. Windows implement it with message boxes and dialogs; tests with
// a script of answers. Core code calls it and acts on the answer; it never
// waits on a window of its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovel {

enum class Buttons { Ok, OkCancel, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Information, Warning, Question, Exclamation, Critical };
enum class Answer { Ok, Cancel, Yes, No, Retry };

struct Question {
    int textId = 0;       // language text id, 0 for a literal message
    std::string text;     // the text shown (looked up or composed by core)
    std::string title;    // window title; empty means the application title
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

enum class FileMode { Open, Save };
struct FileChoice {
    FileMode mode = FileMode::Open;
    std::string filterText;  // e.g. "Document files (*.dat)"
    std::string pattern;     // e.g. "*.dat"
    std::string presetPath;  // preselected path for Save
};

struct TextRequest {
    int textId = 0;
    std::string text;
    std::string title;
    std::string initialText;  // what the box shows when it opens
    bool secret = false;      // a password: do not echo
    int maxLength = 0;    // 0 = no limit
};

class Prompt {
public:
    virtual ~Prompt() = default;
    virtual Answer ask(const Question& question) = 0;
    // A path, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseFile(const FileChoice& choice) = 0;
    // Typed text, or nothing when the user cancelled.
    virtual std::optional<std::string> askText(const TextRequest& request) = 0;
};

// For runs nobody watches: every question gets the one answer given, and no
// file is chosen and no text typed.
class UnattendedPrompt : public Prompt {
public:
    explicit UnattendedPrompt(Answer answer) : answer_(answer) {}
    Answer ask(const Question&) override { return answer_; }
    std::optional<std::string> chooseFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> askText(const TextRequest&) override { return std::nullopt; }

private:
    Answer answer_;
};

using TextLookup = std::function<std::string(int id)>;

// Turns text ids into messages for a Prompt.
class Messenger {
public:
    Messenger(Prompt& prompt, TextLookup texts) : prompt_(prompt), texts_(std::move(texts)) {}

    Answer show(int textId, Buttons buttons = Buttons::Ok, Icon icon = Icon::None) {
        return prompt_.ask({textId, text(textId), {}, buttons, icon});
    }
    // A message whose text core composed; textId names it for tests and logs.
    Answer showComposed(int textId, std::string composed, Buttons buttons = Buttons::Ok,
                        Icon icon = Icon::None, std::string title = {}) {
        return prompt_.ask({textId, std::move(composed), std::move(title), buttons, icon});
    }
    Answer showLiteral(std::string literal, Buttons buttons = Buttons::Ok, Icon icon = Icon::None) {
        return prompt_.ask({0, std::move(literal), {}, buttons, icon});
    }
    std::string text(int textId) const { return texts_ ? texts_(textId) : std::string(); }
    Prompt& prompt() { return prompt_; }

private:
    Prompt& prompt_;
    TextLookup texts_;
};

}  // namespace tovel
