#pragma once
// The serial line to the radio, as the link sees it. The platform supplies the
// real port; tests supply a port wired to the emulated radio. Nothing here
// blocks: bytes are written and the port calls back when bytes have arrived.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tovel {

enum class Parity { None, Odd, Even };

// The radio talks 9600 baud, 8 data bits, no parity, 1 stop bit ("9600,n,8,1"),
// with no flow control.
struct SerialSettings {
    std::string device;  // e.g. "/dev/ttyUSB0"
    int baudRate = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    bool flowControl = false;

    bool operator==(const SerialSettings&) const = default;
};

inline SerialSettings radioSerialSettings(std::string device) {
    SerialSettings settings;
    settings.device = std::move(device);
    return settings;
}

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the port with these settings. Returns an empty text when the port
    // is open, otherwise what went wrong in words the user can act on.
    virtual std::string open(const SerialSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual void write(std::span<const uint8_t> bytes) = 0;
    // Empties the input and the output buffer.
    virtual void flush() = 0;
    // The data-received callback is due once this many bytes wait in the input
    // buffer. A port may call it earlier (on any arrival); the reader copes.
    virtual void setReceiveThreshold(std::size_t count) = 0;
    // Called on the user-interface thread when bytes have arrived.
    virtual void setDataReceived(std::function<void()> callback) = 0;
    // Takes everything that waits in the input buffer.
    virtual std::vector<uint8_t> readAvailable() = 0;
};

}  // namespace tovel
