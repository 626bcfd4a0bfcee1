#pragma once
// The serial port to the radio on QSerialPort: raw bytes at 9600 8N1 with no
// flow control, a data callback once the receive threshold is reached, and
// failures told in words the user can act on.
#include <QObject>
#include <QSerialPort>

#include <functional>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "port_words.h"

namespace tovel {

class QtSerialPort : public SerialPort {
public:
    QtSerialPort();
    ~QtSerialPort() override;

    std::string open(const SerialSettings& settings) override;
    // Bytes written before close() still go out on the line first.
    void close() override;
    bool isOpen() const override;

    void write(std::span<const uint8_t> bytes) override;
    void flush() override;
    void setReceiveThreshold(std::size_t count) override;
    void setDataReceived(std::function<void()> callback) override;
    std::vector<uint8_t> readAvailable() override;

    // A read or resource error while the port is open (the adapter was pulled
    // out): the port is closed and this is called with what happened.
    void setPortLost(std::function<void(const std::string& reason)> callback);
    // The language the failures are told in (English until set).
    void setWords(TextLookup texts) { words_ = PortWords(std::move(texts)); }
    // Why the last open failed or the port was lost; empty when neither.
    const std::string& lastError() const { return lastError_; }
    // Whether the driver took the request for low latency at the last open.
    bool lowLatency() const { return lowLatency_; }

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port_;
    std::string device_;
    std::size_t threshold_ = 1;
    std::function<void()> dataReceived_;
    std::function<void(const std::string&)> portLost_;
    std::string lastError_;
    PortWords words_;
    bool lowLatency_ = false;
    bool configuring_ = false;  // errors while opening are open()'s to report
};

}  // namespace tovel
