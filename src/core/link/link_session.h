#pragma once
// The programming link to the radio: reading and writing the memory image and
// reading the information block, one operation at a time, as a state machine
// driven by the serial port's data-received callback and a 150 ms reply
// time-out. Exactly one frame is outstanding at any time.
//
// The session lives as long as the program: it keeps the memory image, the
// information block, the echo setting of the cable and the password typed by
// the user between operations.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/prompt.h"
#include "base/registration.h"
#include "document/model.h"
#include "link/link_frames.h"
#include "link/memory_image.h"
#include "link/serial_port.h"
#include "link/timer.h"

namespace tovel {

enum class LinkOperation { None, ReadMemory, WriteMemory, ReadRadioInfo };
enum class LinkStep { Handshake, Identify, WriteEnable, PasswordRead, Blocks, End };

// What an operation needs from the rest of the program when it starts.
struct LinkRequest {
    std::string portDevice;                  // the serial port chosen by the user
    std::string modelFamily = kModelFamily;  // the document's model family
    std::string bandText = kBandText;        // the document's band text
    bool factoryMode = false;
};

// Block n (1..blockCount) of a memory transfer has been stored or built.
// block 0 and percent 0 mean the transfer starts (again) from the beginning.
struct LinkProgress {
    int block = 0;
    int blockCount = 0;
    int percent = 0;  // never falls during one attempt
};

// Whoever follows the operations registers here and keeps the handles.
struct LinkEvents {
    // A memory transfer is under way (its first frame is out): show the progress
    // window. The window may run a modal loop inside this call.
    Hook<void(LinkOperation)> transferStarted;
    Hook<void(const LinkProgress&)> progress;
    // The operation ended and the port is closed: close the progress window; on
    // success decode the image (read memory) or the information block. Comes
    // before the success message 9009 or 9010.
    Hook<void(LinkOperation, bool success)> finished;
};

class LinkSession {
public:
    static constexpr int kReplyTimeoutMs = 150;
    static constexpr int kBlockRetries = 3;
    static constexpr int kHandshakeRepeats = 3;
    static constexpr int kPasswordRetries = 3;

    LinkSession(SerialPort& port, Timer& replyTimer, Messenger& messenger, const VersionRules& rules);
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    LinkEvents& events() { return events_; }

    // Each start returns true when the exchange began (the handshake is out) and
    // false when it did not: an operation already runs, the port failed (9003)
    // or the user declined the confirmation.
    bool startReadMemory(const LinkRequest& request);
    // encode fills the image from the document once the user has confirmed.
    bool startWriteMemory(const LinkRequest& request, const std::function<void(MemoryImage&)>& encode);
    bool startReadRadioInfo(const LinkRequest& request);

    // The port went away under a running operation (a USB adapter pulled out):
    // the operation ends with failure at once, without retries or questions.
    void portLost();

    LinkOperation operation() const { return operation_; }
    LinkStep step() const { return step_; }
    bool linkActive() const { return linkActive_; }

    // false: the cable returns every byte sent before the radio's reply.
    bool noEcho() const { return noEcho_; }
    void setNoEcho(bool value) { noEcho_ = value; }

    // The password typed in the password dialog, at most 4 characters.
    const std::string& programPassword() const { return programPassword_; }
    void setProgramPassword(std::string_view typed);

    MemoryImage& image() { return image_; }
    const MemoryImage& image() const { return image_; }
    InfoBlock& infoBlock() { return info_; }
    const InfoBlock& infoBlock() const { return info_; }

    // From the last identification reply.
    const std::string& radioModel() const { return radioModel_; }
    int radioBand() const { return radioBand_; }
    const std::string& radioVersion() const { return radioVersion_; }

private:
    bool openPort();
    void beginOperation(LinkOperation operation, const LinkRequest& request);
    bool prepareMemoryTransfer(LinkOperation operation, const LinkRequest& request, int question);
    bool beginTransfer();
    void send(link::Bytes frame, int replyLength);
    void sendHandshake();
    void sendPasswordRead();
    void sendBlockRequest();
    void sendEnd();

    void onDataReceived();
    void onReplyTimeout();
    void onReply(std::span<const uint8_t> reply);
    void onIdentification(std::span<const uint8_t> reply);
    void onPasswordReply(std::span<const uint8_t> reply);
    void onBlockDone();
    void afterChecks();

    bool passwordAccepted(std::span<const uint8_t> reply);
    bool radioAccepted();
    void failurePrompt();
    void endWithFailure();
    void finish(bool success);
    void reportProgress();
    int* retriesOfBlock();
    bool memoryOperation() const;
    Answer ask(int textId, Buttons buttons, Icon icon);

    SerialPort& port_;
    Timer& timer_;
    Messenger& messenger_;
    const VersionRules& rules_;
    LinkEvents events_;

    MemoryImage image_;
    InfoBlock info_;

    LinkOperation operation_ = LinkOperation::None;
    LinkStep step_ = LinkStep::Handshake;
    LinkRequest request_;
    int blockAddress_ = 0;
    int lastAddress_ = 0;
    std::vector<int> blockRetries_;
    int handshakeAttempts_ = 0;
    int passwordRetries_ = 0;
    bool noEcho_ = false;
    int echoLength_ = 0;
    std::size_t threshold_ = 0;
    link::Bytes received_;
    bool linkActive_ = false;
    bool promptShown_ = false;  // a modal prompt is up: stray events wait for nothing
    std::string programPassword_;
    std::string radioModel_;
    int radioBand_ = 0;
    std::string radioVersion_;
    int progressPercent_ = 0;
};

}  // namespace tovel
