/*
 * Runs one radio operation at a time (memory read, memory write or radio-information read) as a
 * chain of steps: handshake, identification, write enable for a write, password read, blocks, an
 * optional verification read-back, and the end frame. Each `send` expects a reply of known length
 * plus the cable's echo and starts the reply time-out; `onDataReceived` collects that many bytes,
 * cuts off the echo and hands the rest to `onReply`, which moves to the next step. Questions to
 * the user go through `LinkDecisions` while `deciding_` holds off the line and the timer, and
 * `operationSerial_` shows afterwards whether the operation ended meanwhile. `finish` reports the
 * outcome and resets everything for the next start.
 */
#include "link/link_session.h"

#include <algorithm>

#include "base/text.h"
#include "link/image_map.h"
#include "link/radio_check.h"

namespace tovel {

namespace {

constexpr int kMemoryLastAddress = image_map::kImageSize - 1;  // 0x2BFF
constexpr int kInfoLastAddress = image_map::kInfoBlockAddress + image_map::kInfoBlockSize - 1;  // 0x30FF
constexpr int kBlockCount = image_map::kTransferBlockCount;  // 704

// Marks a question as open for as long as it is: the line and the time-out
// are not acted on meanwhile.
class Deciding {
public:
    // The flag is set for the object's lifetime, so it is cleared again on every way out of the
    // enclosing block.
    explicit Deciding(bool& flag) : flag_(flag) { flag_ = true; }
    ~Deciding() { flag_ = false; }
    Deciding(const Deciding&) = delete;
    Deciding& operator=(const Deciding&) = delete;

private:
    bool& flag_;
};

// A copy that would start before the target or run past its end is skipped entirely, not cut
// short.
void copyInto(std::span<uint8_t> target, int offset, std::span<const uint8_t> source) {
    if (offset < 0 || static_cast<std::size_t>(offset) + source.size() > target.size()) return;
    std::copy(source.begin(), source.end(), target.begin() + offset);
}

}  // namespace

// The echo setting is shared with the link probe, so an operation starts with what the probe
// found.
LinkSession::LinkSession(SerialPort& port, Timer& replyTimer, LinkDecisions& decisions, const VersionRules& rules,
                         bool& noEcho)
    : port_(port), timer_(replyTimer), decisions_(decisions), rules_(rules), noEcho_(noEcho) {
    port_.setDataReceived([this] { onDataReceived(); });
    timer_.setCallback([this] { onReplyTimeout(); });
}

LinkSession::~LinkSession() {
    timer_.stop();
    timer_.setCallback({});
    port_.setDataReceived({});
}

void LinkSession::setProgramPassword(std::string_view typed) {
    // Surrounding blanks are trimmed and the rest is cut to the radio's password length.
    programPassword_ = TrimFixStr(typed).substr(0, link::kPasswordLength);
}

// ---- Starting ---------------------------------------------------------------------------

bool LinkSession::startReadMemory(const LinkRequest& request) {
    // False only when another operation is running; true even when the operation already ended
    // during preparation, which the finished event reports.
    if (!beginOperation(LinkOperation::ReadMemory, request)) return false;
    if (prepareMemoryTransfer()) beginTransfer();
    return true;
}

bool LinkSession::startWriteMemory(const LinkRequest& request, const std::function<void(MemoryImage&)>& encode) {
    if (!beginOperation(LinkOperation::WriteMemory, request)) return false;
    if (prepareMemoryTransfer()) {
        // The document is encoded after the prefill, so its bytes overwrite the prefilled image.
        if (encode) encode(image_);
        beginTransfer();
    }
    return true;
}

bool LinkSession::startReadRadioInfo(const LinkRequest& request) {
    if (!beginOperation(LinkOperation::ReadRadioInfo, request)) return false;
    // An information read needs no confirmation and goes to the handshake at once.
    if (openPort()) sendHandshake();
    return true;
}

bool LinkSession::beginOperation(LinkOperation operation, const LinkRequest& request) {
    if (operation_ != LinkOperation::None) return false;
    operation_ = operation;
    // The serial changes with every operation, so `endedSince` also notices when a new operation
    // replaced this one during a question.
    ++operationSerial_;
    request_ = request;
    step_ = LinkStep::Handshake;
    const bool info = operation == LinkOperation::ReadRadioInfo;
    lastAddress_ = info ? kInfoLastAddress : kMemoryLastAddress;
    blockAddress_ = info ? image_map::kInfoBlockAddress : 0;
    // One retry counter per block, indexed as in `retriesOfBlock`; with 16-byte blocks, memory
    // gives (0x2BFF + 8) / 16 + 1 = 705 counters and information (0x30FF + 8) / 16 + 1 = 785.
    blockRetries_.assign(static_cast<std::size_t>((lastAddress_ + 8) / link::kBlockLength + 1), kBlockRetries);
    handshakeAttempts_ = 0;
    progressPercent_ = 0;
    received_.clear();
    cancelRequested_ = false;
    // These flags decide later whether a failed write left the radio partly written.
    blocksWritten_ = writeComplete_ = bandSameFamily_ = false;
    portError_.clear();
    differences_.clear();
    // An information read keeps `radio_` as it was; `finish` passes it on only for memory
    // operations.
    if (!info) radio_ = {};
    return true;
}

// The port must open before the user is asked; it is closed again while the
// question is shown. On OK the image is prefilled for the transfer. false when
// the operation has ended (the port failed or the user declined).
bool LinkSession::prepareMemoryTransfer() {
    if (!openPort()) return false;
    // The port is opened only to surface a port failure before the question, then closed for as
    // long as the user decides.
    port_.close();
    const uint64_t asked = operationSerial_;
    bool confirmed = false;
    {
        Deciding deciding(deciding_);
        confirmed = decisions_.confirmTransfer(operation_);
    }
    if (endedSince(asked)) return false;  // the port went away during the question
    if (!confirmed) {
        finish(LinkFailure::Declined);
        return false;
    }
    // A cancel pressed while the question was open ends the operation before anything was sent.
    if (cancelRequested_) {
        finish(LinkFailure::Cancelled);  // nothing was sent yet
        return false;
    }
    image_.prefillForTransfer();
    return true;
}

// Opens the port; when it does not open, the operation ends with failure.
bool LinkSession::openPort() {
    if (port_.isOpen()) port_.close();
    portError_ = port_.open(radioSerialSettings(request_.portDevice));
    if (portError_.empty()) return true;
    finish(LinkFailure::Port);
    return false;
}

// The transfer itself, once the user has confirmed: what the progress window starts.
void LinkSession::beginTransfer() {
    // A memory transfer finds the port closed by `prepareMemoryTransfer` and opens it again here.
    if (!port_.isOpen() && !openPort()) return;
    handshakeAttempts_ = 0;
    sendHandshake();
    // The first send can already have ended a cancelled operation; then no start is reported.
    if (operation_ != LinkOperation::None && events_.transferStarted) events_.transferStarted(operation_);
}

void LinkSession::cancel() {
    // Only a flag: the next send or time-out ends the operation, except in the end step, so the
    // end frame still goes out.
    if (operation_ != LinkOperation::None) cancelRequested_ = true;
}

// ---- Sending ----------------------------------------------------------------------------

void LinkSession::send(link::Bytes frame, int replyLength) {
    if (cancelRequested_ && step_ != LinkStep::End) {
        endWithFailure(LinkFailure::Cancelled);
        return;
    }
    // An echoing cable returns the whole frame, so its length is awaited in front of every reply.
    echoLength_ = noEcho_ ? 0 : static_cast<int>(frame.size());
    threshold_ = static_cast<std::size_t>(echoLength_ + replyLength);
    port_.flush();
    received_.clear();
    port_.setReceiveThreshold(threshold_);
    linkActive_ = true;
    port_.write(frame);
    timer_.start(kReplyTimeoutMs);
}

void LinkSession::sendHandshake() {
    step_ = LinkStep::Handshake;
    send(link::handshakeFrame(), link::kHandshakeReplySize);
}

void LinkSession::sendPasswordRead() {
    step_ = LinkStep::PasswordRead;
    send(link::readFrame(link::kPasswordAddress), link::kDataFrameSize);
}

// The block at blockAddress: written in the blocks of a write, read otherwise.
void LinkSession::sendBlockRequest() {
    // Only a write in its block step sends data frames; reads and the verification read-back send
    // read frames.
    if (operation_ == LinkOperation::WriteMemory && step_ == LinkStep::Blocks) {
        std::span<const uint8_t> bytes(image_.bytes);
        // A block that would run past the image is not sent.
        if (blockAddress_ < 0 || blockAddress_ + link::kBlockLength > image_map::kImageSize) return;
        send(link::buildDataFrame(blockAddress_, bytes.subspan(static_cast<std::size_t>(blockAddress_),
                                                          link::kBlockLength)),
             link::kAckSize);
    } else {
        send(link::readFrame(blockAddress_), link::kDataFrameSize);
    }
}

void LinkSession::sendEnd() {
    step_ = LinkStep::End;
    send(link::endFrame(), link::kAckSize);
}

// ---- Receiving --------------------------------------------------------------------------

void LinkSession::onDataReceived() {
    link::Bytes bytes = port_.readAvailable();
    // Bytes are always read so the port's buffer drains, but they are dropped while a question is
    // open or no reply is expected.
    if (!linkActive_ || deciding_ || threshold_ == 0) return;
    received_.insert(received_.end(), bytes.begin(), bytes.end());
    if (received_.size() < threshold_) {
        // Keep what came; the rest of the reply is still on its way.
        port_.setReceiveThreshold(threshold_ - received_.size());
        return;
    }
    // Only the first threshold bytes count; anything behind them is dropped.
    link::Bytes examined(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(threshold_));
    received_.clear();
    // The full threshold is set again for the next reply.
    port_.setReceiveThreshold(threshold_);
    // The echo in front is skipped, so `onReply` sees only the radio's reply.
    onReply(std::span<const uint8_t>(examined).subspan(static_cast<std::size_t>(echoLength_)));
}

void LinkSession::onReply(std::span<const uint8_t> reply) {
    const auto kind = link::recogniseReply(reply, step_ == LinkStep::PasswordRead, blockAddress_);
    using link::ReplyKind;
    switch (step_) {
        case LinkStep::Handshake:
            // Replies of the wrong kind are ignored and the reply timer keeps running, so a wrong
            // answer ends up as a time-out.
            if (kind != ReplyKind::HandshakeReply) return;
            timer_.stop();
            step_ = LinkStep::Identify;
            send(link::identifyFrame(), link::kIdentReplySize);
            return;
        case LinkStep::Identify:
            if (kind == ReplyKind::Identification) onIdentification(reply);
            return;
        case LinkStep::WriteEnable:
            if (kind != ReplyKind::Ack) return;
            timer_.stop();
            sendPasswordRead();
            return;
        case LinkStep::PasswordRead:
            if (kind == ReplyKind::PasswordReply) onPasswordReply(reply);
            return;
        case LinkStep::Blocks:
            if (operation_ == LinkOperation::WriteMemory) {
                if (kind == ReplyKind::Ack) {
                    timer_.stop();
                    blocksWritten_ = true;
                    onBlockDone();
                } else if (kind == ReplyKind::SendAgain) {
                    timer_.stop();
                    // The radio asked for the block again; unlike a time-out, this does not use up
                    // the block's retries.
                    sendBlockRequest();  // at once, without spending a retry
                }
                return;
            }
            if (kind != ReplyKind::BlockReply) return;
            timer_.stop();
            if (operation_ == LinkOperation::ReadRadioInfo) {
                // Information blocks go into `info_` at their offset from the information block's
                // start; no progress is reported for them.
                copyInto(info_.bytes, blockAddress_ - image_map::kInfoBlockAddress, link::dataOf(reply));
            } else {
                copyInto(image_.bytes, blockAddress_, link::dataOf(reply));
                reportProgress();
            }
            onBlockDone();
            return;
        case LinkStep::Verify:
            if (kind != ReplyKind::BlockReply) return;
            timer_.stop();
            copyInto(readBack_.bytes, blockAddress_, link::dataOf(reply));
            reportProgress();
            onBlockDone();
            return;
        case LinkStep::End:
            if (kind == ReplyKind::Ack) finish(LinkFailure::None);
            return;
    }
}

void LinkSession::onIdentification(std::span<const uint8_t> reply) {
    timer_.stop();
    if (operation_ == LinkOperation::ReadRadioInfo) {
        // Continues with the block the read stopped at (0x3000 at first).
        step_ = LinkStep::Blocks;
        sendBlockRequest();
        return;
    }
    const auto ident = link::parseIdentification(reply);
    radio_ = {ident.model, ident.band, ident.version};
    // The radio's own model name and version bytes go into the image, so a write
    // sends them back to it; the band code stays the document's.
    copyInto(image_.bytes, image_map::kIdentModelName.address,
             reply.subspan(link::kIdentModel, static_cast<std::size_t>(image_map::kIdentModelName.length)));
    copyInto(image_.bytes, image_map::kIdentVersion.address,
             reply.subspan(link::kIdentVersion, static_cast<std::size_t>(image_map::kIdentVersion.length)));
    if (operation_ == LinkOperation::WriteMemory) {
        // The write-enable frame depends on whether the request asks for factory mode.
        step_ = LinkStep::WriteEnable;
        send(link::writeEnableFrame(request_.factoryMode), link::kAckSize);
    } else {
        sendPasswordRead();
    }
}

void LinkSession::onPasswordReply(std::span<const uint8_t> reply) {
    timer_.stop();
    const uint64_t asked = operationSerial_;
    // Asking for the password can take long enough for the port to be lost, so the serial is
    // checked before going on.
    const bool accepted = passwordAccepted(reply);
    if (endedSince(asked)) return;  // the port went away during the question
    if (!accepted) {
        endWithFailure(LinkFailure::Password);
        return;
    }
    const LinkFailure refused = radioRefused();
    if (endedSince(asked)) return;
    if (refused != LinkFailure::None) {
        endWithFailure(refused);
        return;
    }
    // Memory operations always run from block 0x0000; the information read never reaches this
    // point.
    blockAddress_ = 0;
    step_ = LinkStep::Blocks;
    if (operation_ == LinkOperation::WriteMemory) reportProgress();
    sendBlockRequest();
}

void LinkSession::onBlockDone() {
    blockAddress_ += link::kBlockLength;
    // Example with 16-byte blocks: after the block at 0x2BF0 the address becomes 0x2C00, not below
    // 0x2BFF, so the block step ends.
    if (blockAddress_ < lastAddress_) {
        if (operation_ == LinkOperation::WriteMemory && step_ == LinkStep::Blocks) reportProgress();
        sendBlockRequest();
        return;
    }
    if (operation_ == LinkOperation::WriteMemory && step_ == LinkStep::Blocks) {
        writeComplete_ = true;
        // Only a complete write can be verified; a write without verification goes straight to the
        // end frame.
        if (request_.verify) {
            startVerification();
            return;
        }
    }
    if (step_ == LinkStep::Verify) {
        // Any differing byte ends the write with a verification failure, and the differences go
        // into the outcome.
        differences_ = compareReadBack();
        if (!differences_.empty()) {
            endWithFailure(LinkFailure::Verify);
            return;
        }
    }
    sendEnd();
}

// Every block written: read the memory back, from block 0x0000, each block with its retries.
void LinkSession::startVerification() {
    step_ = LinkStep::Verify;
    blockAddress_ = 0;
    // Verification gets its own full set of block retries and restarts progress at 0 with the
    // verifying flag set.
    std::fill(blockRetries_.begin(), blockRetries_.end(), kBlockRetries);
    readBack_ = {};
    progressPercent_ = 0;
    if (events_.progress) events_.progress({0, kBlockCount, 0, true});
    sendBlockRequest();
}

// Bit i of a block's mask is set when byte i of the read-back differs; example: bytes 0 and 3
// differing give mask 0x0009. Blocks without any difference are left out.
std::vector<VerifyDifference> LinkSession::compareReadBack() const {
    std::vector<VerifyDifference> differences;
    for (int address = 0; address < image_map::kImageSize; address += link::kBlockLength) {
        uint16_t bytes = 0;
        for (int i = 0; i < link::kBlockLength; ++i)
            if (readBack_[address + i] != image_[address + i]) bytes = static_cast<uint16_t>(bytes | 1u << i);
        if (bytes) differences.push_back({address, bytes});
    }
    return differences;
}

// ---- Checks -----------------------------------------------------------------------------

bool LinkSession::passwordAccepted(std::span<const uint8_t> reply) {
    const std::string stored = link::passwordOf(reply);
    // An empty stored password, or one matching the program's, is accepted without asking.
    if (stored.empty() || stored == programPassword_) return true;
    std::optional<std::string> typed;
    {
        Deciding deciding(deciding_);
        typed = decisions_.password(programPassword_);
    }
    // An answer replaces the program password; without one the old password stays, and either way
    // it is accepted only if it now matches.
    if (typed) setProgramPassword(*typed);  // nothing keeps the password that failed
    return stored == programPassword_;
}

LinkFailure LinkSession::radioRefused() {
    const bool writing = operation_ == LinkOperation::WriteMemory;
    const int documentBand = BandCode(request_.bandText);
    switch (checkRadio({radio_.model, radio_.band, radio_.version}, request_.modelFamily, documentBand, writing,
                       rules_)) {
        case RadioVerdict::Accepted: return LinkFailure::None;
        case RadioVerdict::ModelDiffers: return LinkFailure::Model;
        case RadioVerdict::VersionRejected: return LinkFailure::DataVersion;
        case RadioVerdict::BandSameFamily: {
            bool accepted = false;
            {
                Deciding deciding(deciding_);
                accepted = decisions_.acceptBand(radio_, documentBand);
            }
            // A declined band question is marked so the outcome shows no second band message.
            if (accepted) return LinkFailure::None;
            bandSameFamily_ = true;
            return LinkFailure::Band;
        }
        case RadioVerdict::BandDiffers: return LinkFailure::Band;
    }
    // Reached only by a verdict none of the cases handle; it counts as a band failure.
    return LinkFailure::Band;
}

// ---- Time-out, failure and the end -------------------------------------------------------

void LinkSession::onReplyTimeout() {
    // No time-out is acted on while no reply is expected or a question is open.
    if (!linkActive_ || deciding_) return;
    if (cancelRequested_ && step_ != LinkStep::End) {
        endWithFailure(LinkFailure::Cancelled);
        return;
    }
    switch (step_) {
        case LinkStep::Handshake:
            // Attempts 1 to 3 each turn the echo setting over and resend; the fourth time-out asks
            // the user.
            if (++handshakeAttempts_ > kHandshakeRepeats) {
                stalled();
            } else {
                noEcho_ = !noEcho_;  // perhaps the cable does (not) echo
                sendHandshake();
            }
            return;
        // Identification and write enable are not retried: their first time-out asks the user.
        case LinkStep::Identify:
        case LinkStep::WriteEnable:
            stalled();
            return;
        case LinkStep::PasswordRead:
            if (--passwordRetries_ <= 0) {
                stalled();
            } else {
                sendPasswordRead();
            }
            return;
        case LinkStep::Blocks:
        case LinkStep::Verify:
            // Only memory operations have block retries; an information read asks the user at its
            // first block time-out.
            if (memoryOperation()) {
                if (int* retries = retriesOfBlock(); retries && *retries > 0) {
                    --*retries;
                    sendBlockRequest();
                    return;
                }
            }
            stalled();
            return;
        case LinkStep::End:
            // The end frame needs no answer, for every operation.
            finish(LinkFailure::None);
            return;
    }
}

// The radio stopped answering: ask whether to try again.
void LinkSession::stalled() {
    // The link is marked idle and the timer stopped before the question, so nothing acts on the
    // line meanwhile.
    linkActive_ = false;
    timer_.stop();
    const bool memory = memoryOperation();
    const bool inBlocks = step_ == LinkStep::Blocks || step_ == LinkStep::Verify;
    const LinkStall stall{operation_, step_, inBlocks ? blockAddress_ : -1, memory};
    if (memory) {
        // A memory operation that goes on gets fresh handshake and password retries.
        handshakeAttempts_ = 0;
        passwordRetries_ = kPasswordRetries;
    }
    const uint64_t asked = operationSerial_;
    bool again = false;
    {
        Deciding deciding(deciding_);
        again = decisions_.retryAfterStall(stall);
    }
    if (endedSince(asked)) return;  // the port went away during the question
    if (!again) {
        endWithFailure(LinkFailure::NoAnswer);
        return;
    }
    if (memory) {
        // From the beginning: handshake, checks, and block 0x0000 again, every
        // block with its retries.
        blockAddress_ = 0;
        std::fill(blockRetries_.begin(), blockRetries_.end(), kBlockRetries);
        progressPercent_ = 0;
        if (events_.progress) events_.progress({0, kBlockCount, 0, false});
    }
    // The information read goes on with the block that failed once the radio has answered again.
    sendHandshake();
}

// A lost port with no operation running is ignored.
void LinkSession::portLost(std::string reason) {
    if (operation_ == LinkOperation::None) return;
    portError_ = std::move(reason);
    finish(LinkFailure::PortLost);
}

// Lets the radio go with the end frame, without waiting for its answer.
void LinkSession::endWithFailure(LinkFailure failure) {
    // Without an open port the end frame is skipped and the failure is reported directly.
    if (port_.isOpen()) {
        port_.flush();
        port_.write(link::endFrame());
    }
    finish(failure);
}

// The outcome is taken from the state before it is reset.
void LinkSession::finish(LinkFailure failure) {
    LinkOutcome outcome;
    outcome.operation = operation_;
    outcome.failure = failure;
    outcome.step = step_;
    outcome.blockAddress = step_ == LinkStep::Blocks || step_ == LinkStep::Verify ? blockAddress_ : -1;
    if (failure == LinkFailure::Port || failure == LinkFailure::PortLost) outcome.portError = portError_;
    if (memoryOperation()) outcome.radio = radio_;
    outcome.documentBand = BandCode(request_.bandText);
    outcome.bandSameFamily = bandSameFamily_;
    // Partly written means a failed write after at least one block was acknowledged but before the
    // last one.
    outcome.radioPartlyWritten = operation_ == LinkOperation::WriteMemory && failure != LinkFailure::None &&
                                 blocksWritten_ && !writeComplete_;
    outcome.differences = std::move(differences_);

    linkActive_ = false;
    timer_.stop();
    port_.close();
    received_.clear();
    threshold_ = 0;
    cancelRequested_ = false;
    operation_ = LinkOperation::None;
    step_ = LinkStep::Handshake;
    // The finished event comes last, when `operation_` is already None, so its handler may start a
    // new operation.
    if (events_.finished) events_.finished(outcome);
}

void LinkSession::reportProgress() {
    // Rounds to the nearest percent of the last memory address; example: block 0x1600 gives
    // (563200 + 5631) / 11263 = 50. `std::max` keeps progress from going back.
    const int percent = (blockAddress_ * 100 + kMemoryLastAddress / 2) / kMemoryLastAddress;
    progressPercent_ = std::max(progressPercent_, percent);
    if (events_.progress)
        events_.progress({blockAddress_ / link::kBlockLength + 1, kBlockCount, progressPercent_,
                          step_ == LinkStep::Verify});
}

int* LinkSession::retriesOfBlock() {
    // Rounds the address to the nearest block index; example with 16-byte blocks: 0x0030 gives (48
    // + 8) / 16 = 3. An index outside the counters gives nullptr.
    const int index = (blockAddress_ + link::kBlockLength / 2) / link::kBlockLength;
    if (index < 0 || static_cast<std::size_t>(index) >= blockRetries_.size()) return nullptr;
    return &blockRetries_[static_cast<std::size_t>(index)];
}

bool LinkSession::endedSince(uint64_t serial) const {
    return operation_ == LinkOperation::None || operationSerial_ != serial;
}

bool LinkSession::memoryOperation() const {
    return operation_ == LinkOperation::ReadMemory || operation_ == LinkOperation::WriteMemory;
}

}  // namespace tovel
