#pragma once
// A serial port that watches the line for the command line: it keeps the last
// frame sent and what came back since, so a failure can name the step that got
// no answer, and, with --trace, writes every frame in hex with its direction
// and time to stderr.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "link/serial_port.h"

namespace tovel::cli {

// "handshake", "identify", "write enable", "password read", "read 0x0120 (block 19 of 704)",
// "write 0x0120 (block 19 of 704)", "end"; a frame of none of these kinds as "frame 4 bytes".
std::string describeFrame(std::span<const uint8_t> frame);

class TracedPort : public SerialPort {
public:
    // trace: where the trace lines go, or nullptr for none.
    TracedPort(SerialPort& port, std::FILE* trace);

    std::string open(const SerialSettings& settings) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
    void write(std::span<const uint8_t> bytes) override;
    void flush() override { port_.flush(); }
    void setReceiveThreshold(std::size_t count) override { port_.setReceiveThreshold(count); }
    void setDataReceived(std::function<void()> callback) override { port_.setDataReceived(std::move(callback)); }
    std::vector<uint8_t> readAvailable() override;

    // The frame written last and the bytes read since it went out.
    const std::vector<uint8_t>& lastSent() const { return lastSent_; }
    const std::vector<uint8_t>& receivedSince() const { return receivedSince_; }
    // What the radio did not answer, in words: "no answer to read 0x0120 (block 19 of 704)".
    std::string describeStall(bool echoExpected) const;

private:
    double millis() const;
    void traceLine(const char* direction, std::span<const uint8_t> bytes, const std::string& note);

    SerialPort& port_;
    std::FILE* trace_;
    std::chrono::steady_clock::time_point start_;
    std::vector<uint8_t> lastSent_;
    std::vector<uint8_t> receivedSince_;
};

}  // namespace tovel::cli
