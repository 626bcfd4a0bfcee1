#pragma once
// A Prompt that answers from a script and remembers every question, so a test
// can assert which messages were shown and in what order.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/prompt.h"

namespace tovel::testing {

class ScriptedPrompt : public Prompt {
public:
    std::deque<Answer> answers;         // consumed in order; Ok once empty
    std::vector<Question> asked;        // every question, in order

    Answer ask(const Question& question) override {
        asked.push_back(question);
        if (answers.empty()) return Answer::Ok;
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> chooseFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> askText(const TextRequest&) override { return std::nullopt; }

    // Text ids of the questions asked (0 for a literal message).
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& q : asked) out.push_back(q.textId);
        return out;
    }
    void clear() { asked.clear(); }
};

// A prompt with its messenger; language texts read "text <id>".
struct PromptFixture {
    ScriptedPrompt prompt;
    Messenger messages{prompt, [](int id) { return "text " + std::to_string(id); }};
};

}  // namespace tovel::testing
