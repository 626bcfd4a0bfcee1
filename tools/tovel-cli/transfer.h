#pragma once
// One radio operation from the command line: the link on the real serial port,
// run on the event loop until it has finished. The link's questions are
// answered the way the options say, and an outcome that is a failure is told
// in one line.
#include <QCommandLineParser>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli.h"
#include "link/link_session.h"

namespace tovel::cli {

struct TransferOptions {
    std::string port;            // the device opened
    std::string portName;        // as given: "COM16" or the device
    std::optional<std::string> password;
    bool factory = false;
    int restarts = 2;            // stalls answered "again" before giving up
    std::optional<bool> echo;    // the cable returns what is sent; unset: found out
    bool trace = false;
    bool acceptBand = false;     // a write goes on when only the band differs within its family
    bool verify = false;         // a write reads the memory back and compares
    bool backup = true;          // a read or write keeps the memory image in the backups
};

// --port, --password, --restarts, --echo, --no-echo, --trace, and for memory
// transfers --factory and --no-backup (and --accept-band, --verify for a write).
enum class TransferKind { Info, Read, Write };
void addTransferOptions(QCommandLineParser& parser, TransferKind kind);
// The options as given; an error text when one is wrong. A port given as
// "COMn" is the device the desktop program opens for port n: the same port
// table and [ports] mapping, from the same mysetup.ini.
std::string readTransferOptions(const QCommandLineParser& parser, const World& world, TransferOptions& options);
// The lines of --help that tell how the link's questions are answered.
extern const char* const kTransferHelp;

class Transfer : private LinkDecisions {
public:
    Transfer(World& world, TransferOptions options);
    ~Transfer() override;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Each runs its operation to the end; false when it failed (failure() says why).
    bool readMemory();
    bool writeMemory(const std::function<void(MemoryImage&)>& encode);
    bool readRadioInfo();

    LinkSession& link();
    const std::string& failure() const { return failure_; }
    // The blocks the last operation moved, and its port in words ("COM16 (/dev/ttyACM7)").
    int blocks() const { return blocks_; }
    std::string portText() const;

private:
    struct Parts;
    bool confirmTransfer(LinkOperation operation) override;
    bool retryAfterStall(const LinkStall& stall) override;
    std::optional<std::string> password(const std::string& current) override;
    bool acceptBand(const LinkRadio& radio, int documentBand) override;

    LinkRequest request() const;
    bool run(LinkOperation operation, const std::function<bool()>& start);
    std::string describe(const LinkOutcome& outcome, bool interrupted) const;
    std::string bandsText(const LinkRadio& radio, int documentBand) const;
    void keepBackup(LinkOperation operation);
    void showProgress(const LinkProgress& progress);
    void endProgressLine();

    World& world_;
    TransferOptions options_;
    bool noEcho_ = false;  // the cable's echo setting, which the link finds out and keeps
    std::unique_ptr<Parts> parts_;
    LinkOperation operation_ = LinkOperation::None;
    int restartsLeft_ = 0;
    std::string stall_;  // why the radio was given up, in words
    std::string failure_;
    std::optional<LinkOutcome> outcome_;
    enum class ProgressStyle { None, Bar, Lines };  // a bar on a terminal, else a line every 10 %
    ProgressStyle progressStyle_ = ProgressStyle::None;
    bool progressLineOpen_ = false;
    bool progressVerifying_ = false;
    int nextProgressLine_ = 10;  // the percentage that prints the next line
    int blocks_ = 0;
};

}  // namespace tovel::cli
