#pragma once
// One radio operation from the command line: the link on the real serial port,
// run on the event loop until it has finished, with the questions of the link
// answered the way the options say and a failure told in one line.
#include <QCommandLineParser>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "cli.h"
#include "link/link_session.h"

namespace tovel::cli {

struct TransferOptions {
    std::string port;
    std::optional<std::string> password;
    bool factory = false;
    int restarts = 2;            // failure prompts answered "again" before giving up
    std::optional<bool> echo;    // the cable returns what is sent; unset: found out
    bool trace = false;
    bool acceptBand = false;     // a write goes on when only the band differs within its family
};

// --port, --password, --factory, --restarts, --echo, --no-echo, --trace (and
// --accept-band for a write).
void addTransferOptions(QCommandLineParser& parser, bool writing);
// The options as given; an error text when one is wrong.
std::string readTransferOptions(const QCommandLineParser& parser, TransferOptions& options);
// The lines of --help that tell how the link's questions are answered.
extern const char* const kTransferHelp;

class Transfer {
public:
    Transfer(World& world, TransferOptions options);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Each runs its operation to the end; false when it failed (failure() says why).
    bool readMemory();
    bool writeMemory(const std::function<void(MemoryImage&)>& encode);
    bool readRadioInfo();

    LinkSession& link();
    const std::string& failure() const { return failure_; }

private:
    struct Parts;
    LinkRequest request() const;
    bool run(LinkOperation operation, const std::function<bool()>& start);
    std::optional<Answer> answer(const Question& question);
    void fail(std::string reason);
    void showProgress(const LinkProgress& progress);
    void endProgressLine();

    World& world_;
    TransferOptions options_;
    std::unique_ptr<Parts> parts_;
    LinkOperation operation_ = LinkOperation::None;
    int restartsLeft_ = 0;
    std::string failure_;
    std::string portLost_;
    bool finished_ = false;
    bool success_ = false;
    bool progressShown_ = false;
    bool progressLineOpen_ = false;
};

}  // namespace tovel::cli
