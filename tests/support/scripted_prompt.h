#pragma once
// A Prompt for tests: records every message id shown, answers from a script
// (first unused answer), and falls back to the first button otherwise.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/prompt.h"

namespace tovel::testing {

class ScriptedPrompt : public Prompt {
public:
    std::vector<int> shown;               // text ids in the order they appeared (0 = literal)
    std::vector<std::string> texts;       // the texts shown
    std::deque<Answer> answers;           // answers to give, in order
    std::deque<std::optional<std::string>> files;  // answers to chooseFile
    std::deque<std::optional<std::string>> typed;  // answers to askText
    std::vector<FileChoice> fileChoices;
    std::vector<Question> asked;          // every message box, in order

    // Called with every question before it is answered (e.g. to let a stopped radio go on).
    std::function<void(const Question&)> whenAsked;

    Answer ask(const Question& q) override {
        if (whenAsked) whenAsked(q);
        asked.push_back(q);
        shown.push_back(q.textId);
        texts.push_back(q.text);
        if (!answers.empty()) {
            Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        switch (q.buttons) {
            case Buttons::YesNoCancel:
            case Buttons::YesNo: return Answer::Yes;
            case Buttons::RetryCancel: return Answer::Retry;
            default: return Answer::Ok;
        }
    }
    std::optional<std::string> chooseFile(const FileChoice& choice) override {
        fileChoices.push_back(choice);
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
    // Text ids of the message boxes shown (0 for a literal message).
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& q : asked) out.push_back(q.textId);
        return out;
    }
    void clear() {
        asked.clear();
        shown.clear();
        texts.clear();
    }

    std::optional<std::string> askText(const TextRequest& request) override {
        shown.push_back(request.textId);
        if (typed.empty()) return std::nullopt;
        auto t = typed.front();
        typed.pop_front();
        return t;
    }
};

// Texts for tests: "<id>" for every id, so composed messages can be checked.
inline std::string idText(int id) { return "[" + std::to_string(id) + "]"; }

// A prompt with its messenger; language texts read "text <id>".
struct PromptFixture {
    ScriptedPrompt prompt;
    Messenger messages{prompt, [](int id) { return "text " + std::to_string(id); }};
};

}  // namespace tovel::testing
