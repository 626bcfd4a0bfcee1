#pragma once
// The programming link to the radio: reading and writing the memory image and
// reading the information block, one operation at a time, as a state machine
// driven by the serial port's data-received callback and a 150 ms reply
// time-out. Exactly one frame is outstanding at any time.
//
// The link shows nothing and asks nothing itself: its questions go to a
// LinkDecisions, and every operation it accepts ends with one LinkOutcome
// through the finished event (link_prompts.h turns both into the desktop's
// messages).
//
// The session lives as long as the program: it keeps the memory image, the
// information block and the password typed by the user between operations.
// The echo setting of the cable is the program's (Settings::noEcho): the
// session reads and updates the flag it is given, which the Initial Setup's
// probe also finds out.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/registration.h"
#include "document/model.h"
#include "link/link_decisions.h"
#include "link/link_frames.h"
#include "link/link_outcome.h"
#include "link/memory_image.h"
#include "link/serial_port.h"
#include "base/timer.h"

namespace tovel {

// What an operation needs from the rest of the program when it starts.
struct LinkRequest {
    std::string portDevice;                  // the serial port chosen by the user
    std::string modelFamily = kModelFamily;  // the document's model family
    std::string bandText = kBandText;        // the document's band text
    bool factoryMode = false;
    // A write reads the memory back once every block is written and fails
    // when it differs from what was sent.
    bool verify = false;
};

// Block n (1..blockCount) of a memory transfer has been stored, built or (on
// verification) read back. block 0 and percent 0 mean the transfer or its
// verification starts (again) from the beginning.
struct LinkProgress {
    int block = 0;
    int blockCount = 0;
    int percent = 0;  // never falls during one pass
    bool verifying = false;
};

// Whoever follows the operations registers here and keeps the handles.
struct LinkEvents {
    // A memory transfer is under way (its first frame is out): show the progress
    // window. The window may run a modal loop inside this call.
    Hook<void(LinkOperation)> transferStarted;
    Hook<void(const LinkProgress&)> progress;
    // The operation ended and the port is closed: close the progress window; on
    // success decode the image (read memory) or the information block, then
    // tell the user (LinkPrompts::showOutcome).
    Hook<void(const LinkOutcome&)> finished;
};

class LinkSession {
public:
    static constexpr int kReplyTimeoutMs = 150;
    static constexpr int kBlockRetries = 3;
    static constexpr int kHandshakeRepeats = 3;
    static constexpr int kPasswordRetries = 3;

    // noEcho: the program's echo setting of the cable, read and updated here.
    LinkSession(SerialPort& port, Timer& replyTimer, LinkDecisions& decisions, const VersionRules& rules,
                bool& noEcho);
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    LinkEvents& events() { return events_; }

    // Each start returns false only when another operation runs. Otherwise the
    // operation ends, now or later, with exactly one finished event: a port
    // that does not open or a declined confirmation end it at once.
    bool startReadMemory(const LinkRequest& request);
    // encode fills the image from the document once the user has confirmed.
    bool startWriteMemory(const LinkRequest& request, const std::function<void(MemoryImage&)>& encode);
    bool startReadRadioInfo(const LinkRequest& request);

    // Ends the running operation after the frame under way: the radio is sent
    // the end frame and the outcome is Cancelled.
    void cancel();

    // The port went away under a running operation (a USB adapter pulled out):
    // the operation ends with failure at once, without retries or questions.
    void portLost(std::string reason = {});

    LinkOperation operation() const { return operation_; }
    LinkStep step() const { return step_; }
    bool linkActive() const { return linkActive_; }

    // false: the cable returns every byte sent before the radio's reply.
    bool noEcho() const { return noEcho_; }

    // The password typed in the password dialog, at most 4 characters.
    const std::string& programPassword() const { return programPassword_; }
    void setProgramPassword(std::string_view typed);

    MemoryImage& image() { return image_; }
    const MemoryImage& image() const { return image_; }
    InfoBlock& infoBlock() { return info_; }
    const InfoBlock& infoBlock() const { return info_; }

    // From the last identification reply of a memory operation.
    const LinkRadio& radio() const { return radio_; }

private:
    bool beginOperation(LinkOperation operation, const LinkRequest& request);
    bool prepareMemoryTransfer();
    bool openPort();
    void beginTransfer();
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
    void startVerification();
    std::vector<VerifyDifference> compareReadBack() const;

    bool passwordAccepted(std::span<const uint8_t> reply);
    LinkFailure radioRefused();
    void stalled();
    void endWithFailure(LinkFailure failure);
    void finish(LinkFailure failure);
    void reportProgress();
    int* retriesOfBlock();
    bool memoryOperation() const;
    // After a question: true when the operation that asked it has ended
    // meanwhile (the port went away), whatever runs now. The caller stops.
    bool endedSince(uint64_t serial) const;

    SerialPort& port_;
    Timer& timer_;
    LinkDecisions& decisions_;
    const VersionRules& rules_;
    bool& noEcho_;
    LinkEvents events_;

    MemoryImage image_;
    MemoryImage readBack_;  // a verification's copy of the radio's memory
    InfoBlock info_;

    LinkOperation operation_ = LinkOperation::None;
    uint64_t operationSerial_ = 0;  // counts the operations begun
    LinkStep step_ = LinkStep::Handshake;
    LinkRequest request_;
    int blockAddress_ = 0;
    int lastAddress_ = 0;
    std::vector<int> blockRetries_;
    int handshakeAttempts_ = 0;
    int passwordRetries_ = 0;
    int echoLength_ = 0;
    std::size_t threshold_ = 0;
    link::Bytes received_;
    bool linkActive_ = false;
    bool deciding_ = false;        // a question is open: stray events wait for nothing
    bool cancelRequested_ = false;
    bool blocksWritten_ = false;   // the radio took a block of this write
    bool writeComplete_ = false;   // ... and every block
    bool bandSameFamily_ = false;  // the band differed within its family and that was not accepted
    std::string portError_;
    std::string programPassword_;
    LinkRadio radio_;
    int progressPercent_ = 0;
    std::vector<VerifyDifference> differences_;
};

}  // namespace tovel
