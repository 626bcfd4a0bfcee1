#pragma once
// The program's link and an emulated radio on one virtual line, with a
// scripted user. One rig per test; run() starts an operation and lets virtual
// time pass until it has ended.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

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
        events.push_back(link.events().finished.set(
            [this](LinkOperation op, bool success) { ended.emplace_back(op, success); }));
        radio.setPassword("");
    }

    VirtualClock clock;
    sim::EmulatedRadio radio;
    VirtualSerialPort port{clock, radio};
    VirtualTimer timer{clock};
    RecordingPrompt prompt;
    Messenger messenger{prompt, idText};
    VersionRules rules = VersionRules::ownOnly();
    LinkSession link{port, timer, messenger, rules};
    std::vector<Registration> events;  // the rig follows the link's events below

    LinkRequest request;
    MemoryImage documentImage = patternImage(3);  // what the encoder puts in the image

    std::vector<LinkOperation> started;
    std::vector<LinkProgress> progress;
    std::vector<std::pair<LinkOperation, bool>> ended;

    // The outcome of the operation; nothing when it did not start or never ended.
    std::optional<bool> run(LinkOperation op) {
        const std::size_t endedBefore = ended.size();
        bool began = false;
        switch (op) {
            case LinkOperation::ReadMemory: began = link.startReadMemory(request); break;
            case LinkOperation::WriteMemory:
                began = link.startWriteMemory(request, [this](MemoryImage& image) { image = documentImage; });
                break;
            case LinkOperation::ReadRadioInfo: began = link.startReadRadioInfo(request); break;
            case LinkOperation::None: break;
        }
        if (!began) return std::nullopt;
        clock.runUntil([this] { return link.operation() == LinkOperation::None; }, kRunLimit);
        if (link.operation() != LinkOperation::None || ended.size() != endedBefore + 1) return std::nullopt;
        EXPECT_EQ(ended.back().first, op);
        EXPECT_FALSE(port.isOpen()) << "the port stays open after the operation";
        return ended.back().second;
    }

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
