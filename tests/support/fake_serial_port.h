#pragma once
// The program's side of a serial port whose other end a test plays: opening
// (refused with openError), closing, what was written, the input waiting to be
// read, the receive threshold and the data-received callback. A derived port
// carries what is written to the radio, hands back the radio's bytes through
// deliver() and says when the callback is due.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "link/link_frames.h"
#include "link/serial_port.h"

namespace tovel::testing {

class FakeSerialPort : public SerialPort {
public:
    std::string openError;                   // what open() reports; empty: the port opens
    std::vector<SerialSettings> openedWith;  // the settings of every open, in order
    std::vector<link::Bytes> sent;           // every write while open, in order

    std::string open(const SerialSettings& settings) override {
        openedWith.push_back(settings);
        if (!openError.empty()) return openError;
        open_ = true;
        input_.clear();
        return {};
    }
    void close() override {
        open_ = false;
        input_.clear();
    }
    bool isOpen() const override { return open_; }
    void write(std::span<const uint8_t> bytes) override {
        if (!open_) return;
        sent.emplace_back(bytes.begin(), bytes.end());
        carry(bytes);
    }
    void flush() override { input_.clear(); }
    void setReceiveThreshold(std::size_t count) override { threshold_ = count; }
    void setDataReceived(std::function<void()> callback) override { callback_ = std::move(callback); }
    std::vector<uint8_t> readAvailable() override { return std::exchange(input_, {}); }

    // The device of every open, in order.
    std::vector<std::string> openedDevices() const {
        std::vector<std::string> devices;
        for (const SerialSettings& settings : openedWith) devices.push_back(settings.device);
        return devices;
    }
    // How many writes were exactly this frame.
    int countSent(const link::Bytes& frame) const {
        int n = 0;
        for (const auto& f : sent) n += f == frame ? 1 : 0;
        return n;
    }

protected:
    explicit FakeSerialPort(std::size_t threshold) : threshold_(threshold) {}

    // Takes bytes written while the port is open towards the radio.
    virtual void carry(std::span<const uint8_t> bytes) = 0;
    // Whether the data-received callback is due with the input as it is now.
    virtual bool callbackDue() const = 0;

    // Bytes from the radio reach the input while the port is open.
    void deliver(std::span<const uint8_t> bytes) {
        if (!open_) return;
        input_.insert(input_.end(), bytes.begin(), bytes.end());
        if (callbackDue() && callback_) callback_();
    }

    std::size_t threshold_;
    std::vector<uint8_t> input_;

private:
    bool open_ = false;
    std::function<void()> callback_;
};

}  // namespace tovel::testing
