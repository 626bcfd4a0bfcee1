#pragma once
// The program's link and an emulated radio on one virtual line, with a
// scripted user answering the desktop's messages. One rig per test; run()
// starts an operation and lets virtual time pass until it has ended.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "link/link_prompts.h"
#include "link/link_session.h"
#include "sim/emulated_radio.h"
#include "support/scripted_prompt.h"
#include "support/virtual_line.h"

namespace tovel::testing {

// Also notes the buttons of every question and each text request.
class RecordingPrompt : public ScriptedPrompt {
public:
    std::vector<Buttons> buttons;
    std::vector<TextRequest> textRequests;

    Answer ask(const Question& q) override {
        buttons.push_back(q.buttons);
        return ScriptedPrompt::ask(q);
    }
    std::optional<std::string> askText(const TextRequest& request) override {
        textRequests.push_back(request);
        return ScriptedPrompt::askText(request);
    }
};

// The desktop's answers, with every question the link asked noted; a test may
// act while a question is open (pull the port, cancel).
class NotedDecisions : public LinkDecisions {
public:
    explicit NotedDecisions(LinkDecisions& answers) : answers_(answers) {}

    std::vector<LinkOperation> confirmations;
    std::vector<LinkStall> stalls;
    std::vector<std::string> passwordsOffered;  // the current password at each question
    std::vector<std::pair<LinkRadio, int>> bands;
    std::function<void()> whileConfirming;
    std::function<void()> whileStalled;
    std::function<void()> whileAskingPassword;
    std::function<void()> whileAskingBand;

    bool confirmTransfer(LinkOperation operation) override {
        confirmations.push_back(operation);
        if (whileConfirming) whileConfirming();
        return answers_.confirmTransfer(operation);
    }
    bool retryAfterStall(const LinkStall& stall) override {
        stalls.push_back(stall);
        if (whileStalled) whileStalled();
        return answers_.retryAfterStall(stall);
    }
    std::optional<std::string> password(const std::string& current) override {
        passwordsOffered.push_back(current);
        if (whileAskingPassword) whileAskingPassword();
        return answers_.password(current);
    }
    bool acceptBand(const LinkRadio& radio, int documentBand) override {
        bands.emplace_back(radio, documentBand);
        if (whileAskingBand) whileAskingBand();
        return answers_.acceptBand(radio, documentBand);
    }

private:
    LinkDecisions& answers_;
};

// Bytes that differ from block to block and from seed to seed.
inline MemoryImage patternImage(unsigned seed) {
    MemoryImage image;
    uint32_t x = seed * 2654435761u + 1;
    for (auto& b : image.bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return image;
}

inline InfoBlock patternInfo(unsigned seed) {
    InfoBlock info;
    const MemoryImage source = patternImage(seed);
    std::copy_n(source.bytes.begin(), info.bytes.size(), info.bytes.begin());
    return info;
}

inline constexpr Micros kRunLimit = 600'000'000;  // ten minutes of virtual time

class LinkRig {
public:
    explicit LinkRig(sim::RadioIdentity identity = {})
        : radio(std::move(identity), patternImage(1), patternInfo(2)) {
        request.portDevice = "/dev/ttyV0";
        events.push_back(link.events().transferStarted.set([this](LinkOperation op) { started.push_back(op); }));
        events.push_back(link.events().progress.set([this](const LinkProgress& p) { progress.push_back(p); }));
        events.push_back(link.events().finished.set([this](const LinkOutcome& outcome) {
            outcomes.push_back(outcome);
            framesAtFinish.push_back(port.sent.size());
            prompts.showOutcome(outcome);
        }));
        radio.setPassword("");
    }

    VirtualClock clock;
    sim::EmulatedRadio radio;
    VirtualSerialPort port{clock, radio};
    VirtualTimer timer{clock};
    RecordingPrompt prompt;
    Messenger messenger{prompt, idText};
    LinkPrompts prompts{messenger};
    NotedDecisions decisions{prompts};
    VersionRules rules = VersionRules::ownOnly();
    bool noEcho = false;  // the program's echo setting
    LinkSession link{port, timer, decisions, rules, noEcho};
    std::vector<Registration> events;  // the rig follows the link's events below

    LinkRequest request;
    MemoryImage documentImage = patternImage(3);  // what the encoder puts in the image

    std::vector<LinkOperation> started;
    std::vector<LinkProgress> progress;
    std::vector<LinkOutcome> outcomes;
    std::vector<std::size_t> framesAtFinish;  // frames sent when each outcome came

    // Starts the operation; false when the link refused to start it.
    bool start(LinkOperation op) {
        switch (op) {
            case LinkOperation::ReadMemory: return link.startReadMemory(request);
            case LinkOperation::WriteMemory:
                return link.startWriteMemory(request, [this](MemoryImage& image) { image = documentImage; });
            case LinkOperation::ReadRadioInfo: return link.startReadRadioInfo(request);
            case LinkOperation::None: break;
        }
        return false;
    }

    // Lets virtual time pass until the operation under way has ended; whether
    // it succeeded, nothing when it never ended.
    std::optional<bool> finishRun(LinkOperation op, std::size_t outcomesBefore) {
        clock.runUntil([this] { return link.operation() == LinkOperation::None; }, kRunLimit);
        if (link.operation() != LinkOperation::None || outcomes.size() != outcomesBefore + 1) return std::nullopt;
        EXPECT_EQ(outcomes.back().operation, op);
        EXPECT_FALSE(port.isOpen()) << "the port stays open after the operation";
        return outcomes.back().success();
    }

    // The outcome of the operation; nothing when it did not start or never ended.
    std::optional<bool> run(LinkOperation op) {
        const std::size_t before = outcomes.size();
        if (!start(op)) return std::nullopt;
        return finishRun(op, before);
    }

    const LinkOutcome& outcome() const { return outcomes.back(); }
    int sentCount(const link::Bytes& frame) const { return port.countSent(frame); }
    bool endWasSent() const { return !port.sent.empty() && port.sent.back() == link::endFrame(); }
    int blockFramesSent() const {
        int n = 0;
        for (const auto& f : port.sent)
            n += !f.empty() && (f[0] == link::kData || (f[0] == link::kRead && f != link::readFrame(0x3030)));
        return n;
    }
};

}  // namespace tovel::testing
