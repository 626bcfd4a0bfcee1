/*
 * Wraps another SerialPort and forwards each call to it, while remembering the last frame written
 * and every byte read since that write. When a trace file is given, each write and each non-empty
 * read becomes one line with the time in milliseconds since construction (steady clock), the
 * direction and the bytes in hex. Writes also get the describeFrame name. describeStall turns the
 * two remembered buffers into one sentence that says which step went unanswered.
 */
#include "traced_port.h"

#include <algorithm>

#include "link/image_map.h"
#include "link/link_frames.h"

namespace tovel::cli {

namespace {

// Masks to 16 bits, so 0x12345 prints as "0x2345". Eight characters hold "0xFFFF" and its
// terminating nul.
std::string addressText(int address) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", address & 0xFFFF);
    return text;
}

// Addresses at or past kImageSize get no block number. Others get a 1-based block: with a block
// size of 16, 0x0120 = 288 gives 288 / 16 + 1 = 19.
std::string blockText(int address) {
    if (address >= image_map::kImageSize) return addressText(address);
    return addressText(address) + " (block " + std::to_string(address / image_map::kTransferBlockSize + 1) + " of " +
           std::to_string(image_map::kTransferBlockCount) + ")";
}

// Matches only when frame has exactly the length and bytes of with, not when frame merely begins
// with them.
bool starts(std::span<const uint8_t> frame, std::span<const uint8_t> with) {
    return frame.size() == with.size() && std::equal(with.begin(), with.end(), frame.begin());
}

}  // namespace

// The fixed handshake and end frames are matched whole first, then by length and first byte. Read
// and data frames need at least four bytes before frameAddress is asked. A read of the password
// address gets its own name.
std::string describeFrame(std::span<const uint8_t> frame) {
    if (starts(frame, link::kHandshake)) return "handshake";
    if (starts(frame, link::kEnd)) return "end";
    if (frame.size() == 1 && frame[0] == link::kIdentify) return "identify";
    if (frame.size() == 3 && frame[0] == link::kWriteEnable) return "write enable";
    if (frame.size() >= 4 && (frame[0] == link::kRead || frame[0] == link::kData)) {
        const int address = link::frameAddress(frame);
        if (frame[0] == link::kRead && address == link::kPasswordAddress) return "password read";
        return std::string(frame[0] == link::kRead ? "read " : "write ") + blockText(address);
    }
    return "frame of " + std::to_string(frame.size()) + " bytes";
}

TracedPort::TracedPort(SerialPort& port, std::FILE* trace)
    : port_(port), trace_(trace), start_(std::chrono::steady_clock::now()) {}

std::string TracedPort::open(const SerialSettings& settings) {
    std::string failure = port_.open(settings);
    // The trace line ends in ": reason" only when open returned a non-empty failure text.
    if (trace_)
        std::fprintf(trace_, "%12.3f ms  open %s at %d baud%s%s\n", millis(), settings.device.c_str(),
                     settings.baudRate, failure.empty() ? "" : ": ", failure.c_str());
    return failure;
}

void TracedPort::close() {
    // Taken before close, so closing a port that was already closed writes no trace line.
    const bool wasOpen = port_.isOpen();
    port_.close();
    if (trace_ && wasOpen) std::fprintf(trace_, "%12.3f ms  close\n", millis());
}

void TracedPort::write(std::span<const uint8_t> bytes) {
    lastSent_.assign(bytes.begin(), bytes.end());
    // Cleared on every write, so receivedSince_ only ever holds bytes that arrived after this
    // frame went out.
    receivedSince_.clear();
    if (trace_) traceLine(">", bytes, describeFrame(bytes));
    port_.write(bytes);
}

std::vector<uint8_t> TracedPort::readAvailable() {
    std::vector<uint8_t> bytes = port_.readAvailable();
    // Empty polls are neither kept nor traced, so the trace gets no bare "<" lines.
    if (bytes.empty()) return bytes;
    receivedSince_.insert(receivedSince_.end(), bytes.begin(), bytes.end());
    if (trace_) traceLine("<", bytes, {});
    return bytes;
}

std::string TracedPort::describeStall(bool echoExpected) const {
    const std::string step = describeFrame(lastSent_);
    // With an echo expected, the leading received bytes count as echo only when the whole compared
    // prefix equals the frame sent. Otherwise everything received counts as answer. Example: a
    // 5-byte frame and 5 identical bytes back leave answer 0, which means the cable echoed but the
    // radio was silent.
    std::size_t echo = echoExpected ? std::min(lastSent_.size(), receivedSince_.size()) : 0;
    if (echo && !std::equal(lastSent_.begin(), lastSent_.begin() + static_cast<std::ptrdiff_t>(echo),
                            receivedSince_.begin()))
        echo = 0;
    const std::size_t answer = receivedSince_.size() - echo;
    if (receivedSince_.empty()) return "no answer from the radio to the " + step;
    if (answer == 0) return "the cable returned the " + step + " but the radio did not answer it";
    // At most the last 24 answer bytes are shown, and never any echo bytes.
    std::vector<uint8_t> tail(receivedSince_.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(answer, 24)),
                              receivedSince_.end());
    return "the radio's answer to the " + step + " did not check out (" + std::to_string(answer) +
           " bytes, ending " + link::hexText(tail) + ")";
}

double TracedPort::millis() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

void TracedPort::traceLine(const char* direction, std::span<const uint8_t> bytes, const std::string& note) {
    std::fprintf(trace_, "%12.3f ms  %s %s%s%s\n", millis(), direction, link::hexText(bytes).c_str(),
                 note.empty() ? "" : "  ; ", note.c_str());
}

}  // namespace tovel::cli
