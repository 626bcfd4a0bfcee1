// The link engine against a radio whose replies the input rewrites: each step
// of the input passes the radio's next bytes on, drops them (the reply
// time-out runs out), damages or cuts them, puts bytes of its own on the line,
// or pulls the port or cancels; every question the engine asks is answered
// from the input too. Once the input is used up the radio falls silent and
// every question is answered "no".
//
// The engine must never crash, must leave alone the memory it does not
// transfer (the information block on a memory operation, the memory image on
// an information read), must end every operation it starts with exactly one
// outcome, and once ended must neither open the port nor arm its time-out.
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "link/link_session.h"
#include "sim/emulated_radio.h"
#include "support/fake_serial_port.h"

using namespace tovel;
using fuzz::InputReader;

namespace {

// A one-shot timer the driver fires by hand.
class HandTimer : public Timer {
public:
    void start(int) override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void setCallback(std::function<void()> callback) override { callback_ = std::move(callback); }
    void fire() {
        if (!active_) return;
        active_ = false;
        if (callback_) callback_();
    }

private:
    bool active_ = false;
    std::function<void()> callback_;
};

// The program's port with the emulated radio behind it; what the radio says
// waits until the driver hands it on.
class RadioPort : public testing::FakeSerialPort {
public:
    explicit RadioPort(sim::EmulatedRadio& radio) : FakeSerialPort(0), radio_(radio) {}

    bool everyByte = false;          // the callback on every arrival, whatever the threshold
    std::deque<link::Bytes> waiting;  // the radio's output not yet on the line

    void hand(std::span<const uint8_t> bytes) { deliver(bytes); }
    void close() override {
        FakeSerialPort::close();
        waiting.clear();
    }

protected:
    void carry(std::span<const uint8_t> bytes) override {
        sim::LineOutput out = radio_.receive(bytes);
        if (!out.echo.empty()) waiting.push_back(std::move(out.echo));
        for (auto& part : out.reply) waiting.push_back(std::move(part));
    }
    bool callbackDue() const override { return everyByte || (threshold_ > 0 && input_.size() >= threshold_); }

private:
    sim::EmulatedRadio& radio_;
};

struct Rig;

// Answers from the input; the top bits of an answer pull the port or cancel
// while the question is open.
class InputDecisions : public LinkDecisions {
public:
    InputDecisions(InputReader& in, Rig& rig) : in_(in), rig_(rig) {}
    bool confirmTransfer(LinkOperation) override { return answer(); }
    bool retryAfterStall(const LinkStall&) override { return answer(); }
    bool acceptBand(const LinkRadio&, int) override { return answer(); }
    std::optional<std::string> password(const std::string&) override {
        if (!answer()) return std::nullopt;
        const auto typed = in_.bytes(in_.byte() % 6);
        return std::string(typed.begin(), typed.end());
    }

private:
    bool answer();
    InputReader& in_;
    Rig& rig_;
};

struct Rig {
    explicit Rig(InputReader& in) : in(in) {}
    InputReader& in;
    sim::EmulatedRadio radio{sim::RadioIdentity{}, MemoryImage{}, InfoBlock{}};
    RadioPort port{radio};
    HandTimer timer;
    InputDecisions decisions{in, *this};
    VersionRules rules = VersionRules::ownOnly();
    bool noEcho = false;
    LinkSession link{port, timer, decisions, rules, noEcho};
    int outcomes = 0;
};

bool InputDecisions::answer() {
    const uint8_t b = in_.byte();
    if (b & 0x80) rig_.link.portLost("pulled out");
    if (b & 0x40) rig_.link.cancel();
    return b & 1;
}

// Bytes that differ from place to place, so a transfer that swaps or skips
// blocks shows.
template <std::size_t N>
void pattern(std::array<uint8_t, N>& bytes, unsigned seed) {
    uint32_t x = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
}

// One step of the input on the line.
void step(Rig& r) {
    InputReader& in = r.in;
    const uint8_t op = in.byte();
    switch (op % 8) {
        case 3:  // the radio's bytes are lost: the time-out runs out
            r.port.waiting.clear();
            r.timer.fire();
            return;
        case 4: {  // bytes of the input's own
            const auto own = in.bytes(in.byte() % 40);
            r.port.hand(own);
            return;
        }
        case 5: {  // the next part damaged
            if (r.port.waiting.empty()) return;
            link::Bytes part = std::move(r.port.waiting.front());
            r.port.waiting.pop_front();
            if (!part.empty()) part[in.byte() % part.size()] ^= static_cast<uint8_t>(in.byte() | 1);
            r.port.hand(part);
            return;
        }
        case 6: {  // only the start of the next part; the rest follows later
            if (r.port.waiting.empty()) return;
            link::Bytes& part = r.port.waiting.front();
            const std::size_t cut = part.empty() ? 0 : in.byte() % part.size();
            const link::Bytes start(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(cut));
            part.erase(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(cut));
            r.port.hand(start);
            return;
        }
        case 7:
            switch (in.byte() % 4) {
                case 0: r.link.portLost("pulled out"); return;
                case 1: r.link.cancel(); return;
                case 2: r.port.everyByte = !r.port.everyByte; return;
                default: r.port.waiting.push_front(link::Bytes(in.byte() % 300, in.byte())); return;  // noise first
            }
        default:  // the radio's next part as it is
            if (r.port.waiting.empty()) {
                r.timer.fire();
                return;
            }
            link::Bytes part = std::move(r.port.waiting.front());
            r.port.waiting.pop_front();
            r.port.hand(part);
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    InputReader in(data, size);
    Rig r(in);

    const uint8_t setup = in.byte();
    const uint8_t more = in.byte();
    r.noEcho = setup & 0x04;
    r.radio.setEchoing(setup & 0x08);
    r.port.everyByte = setup & 0x10;
    pattern(r.radio.image().bytes, more);
    pattern(r.radio.info().bytes, more + 1u);
    if (more & 0x01) r.radio.identity().bandCode = static_cast<uint8_t>(in.byte() % 8);
    if (more & 0x02) {
        const auto typed = in.bytes(4);
        r.radio.setPassword(std::string(typed.begin(), typed.end()));
    } else {
        r.radio.setPassword("");
    }
    LinkRequest request;
    request.portDevice = "/dev/ttyFUZZ";
    request.verify = setup & 0x20;
    request.factoryMode = setup & 0x40;
    if (more & 0x04) request.bandText = "26.965-27.405";
    if (setup & 0x80) r.port.openError = "no such port";

    pattern(r.link.image().bytes, 11);
    pattern(r.link.infoBlock().bytes, 12);
    const MemoryImage imageBefore = r.link.image();
    const InfoBlock infoBefore = r.link.infoBlock();

    std::size_t opensAtFinish = 0;
    // LINK_FUZZ_SHOW=1: each outcome on stderr, to see how far a corpus input gets.
    static const bool show = std::getenv("LINK_FUZZ_SHOW") != nullptr;
    auto finished = r.link.events().finished.set([&](const LinkOutcome& outcome) {
        if (show)
            std::fprintf(stderr, "outcome: operation %d failure %d step %d block 0x%04X, %zu frames sent\n",
                         static_cast<int>(outcome.operation), static_cast<int>(outcome.failure),
                         static_cast<int>(outcome.step), static_cast<unsigned>(outcome.blockAddress),
                         r.port.sent.size());
        ++r.outcomes;
        opensAtFinish = r.port.openedWith.size();
        FUZZ_CHECK(outcome.operation != LinkOperation::None);
        FUZZ_CHECK(!r.port.isOpen());
    });

    const auto operation = static_cast<LinkOperation>(1 + setup % 3);
    MemoryImage written;
    pattern(written.bytes, 13);
    bool started = false;
    switch (operation) {
        case LinkOperation::ReadMemory: started = r.link.startReadMemory(request); break;
        case LinkOperation::WriteMemory:
            started = r.link.startWriteMemory(request, [&](MemoryImage& image) { image = written; });
            break;
        default: started = r.link.startReadRadioInfo(request); break;
    }
    FUZZ_CHECK(started);

    while (!in.empty() && r.link.operation() != LinkOperation::None) step(r);
    // The input is used up: the radio falls silent and every question is answered "no".
    r.port.waiting.clear();
    for (int silent = 0; silent < 64 && r.link.operation() != LinkOperation::None; ++silent) {
        FUZZ_CHECK(r.timer.isActive());  // waiting for a reply that cannot come without a time-out
        r.port.waiting.clear();
        r.timer.fire();
    }
    FUZZ_CHECK(r.link.operation() == LinkOperation::None);
    FUZZ_CHECK(r.outcomes == 1);
    FUZZ_CHECK(!r.port.isOpen());
    FUZZ_CHECK(r.port.openedWith.size() == opensAtFinish);
    FUZZ_CHECK(!r.timer.isActive());

    if (operation == LinkOperation::ReadRadioInfo) {
        FUZZ_CHECK(r.link.image() == imageBefore);
    } else {
        FUZZ_CHECK(r.link.infoBlock() == infoBefore);
    }
    return 0;
}
