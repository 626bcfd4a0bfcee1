#include "link/link_session.h"

#include <algorithm>

#include "base/fixed_texts.h"
#include "base/text.h"
#include "base/text_ids.h"
#include "link/image_map.h"
#include "link/radio_check.h"

namespace tovel {

namespace {

constexpr int kMemoryLastAddress = image_map::kImageSize - 1;  // 0x2BFF
constexpr int kInfoLastAddress = image_map::kInfoBlockAddress + image_map::kInfoBlockSize - 1;  // 0x30FF
constexpr int kBlockCount = image_map::kTransferBlockCount;  // 704

// Marks a modal prompt as shown for as long as it is up.
class PromptShown {
public:
    explicit PromptShown(bool& flag) : flag_(flag) { flag_ = true; }
    ~PromptShown() { flag_ = false; }
    PromptShown(const PromptShown&) = delete;
    PromptShown& operator=(const PromptShown&) = delete;

private:
    bool& flag_;
};

void CopyInto(std::span<uint8_t> target, int offset, std::span<const uint8_t> source) {
    if (offset < 0 || static_cast<std::size_t>(offset) + source.size() > target.size()) return;
    std::copy(source.begin(), source.end(), target.begin() + offset);
}

}  // namespace

LinkSession::LinkSession(SerialPort& port, Timer& replyTimer, Messenger& messenger, const VersionRules& rules)
    : port_(port), timer_(replyTimer), messenger_(messenger), rules_(rules) {
    port_.setDataReceived([this] { onDataReceived(); });
    timer_.setCallback([this] { onReplyTimeout(); });
}

LinkSession::~LinkSession() {
    timer_.stop();
    timer_.setCallback({});
    port_.setDataReceived({});
}

void LinkSession::setProgramPassword(std::string_view typed) {
    programPassword_ = TrimFixStr(typed).substr(0, link::kPasswordLength);
}

// ---- Starting ---------------------------------------------------------------------------

bool LinkSession::startReadMemory(const LinkRequest& request) {
    return prepareMemoryTransfer(LinkOperation::ReadMemory, request, text_id::kConfirmRead) && beginTransfer();
}

bool LinkSession::startWriteMemory(const LinkRequest& request,
                                   const std::function<void(MemoryImage&)>& encode) {
    if (!prepareMemoryTransfer(LinkOperation::WriteMemory, request, text_id::kConfirmWrite)) return false;
    if (encode) encode(image_);
    return beginTransfer();
}

bool LinkSession::startReadRadioInfo(const LinkRequest& request) {
    if (operation_ != LinkOperation::None) return false;
    beginOperation(LinkOperation::ReadRadioInfo, request);
    if (!openPort()) {
        operation_ = LinkOperation::None;
        return false;
    }
    sendHandshake();
    return true;
}

// The port must open before the user is asked; it is closed again while the
// question is shown. On OK the image is prefilled for the transfer.
bool LinkSession::prepareMemoryTransfer(LinkOperation operation, const LinkRequest& request, int question) {
    if (operation_ != LinkOperation::None) return false;
    beginOperation(operation, request);
    if (!openPort()) {
        operation_ = LinkOperation::None;
        return false;
    }
    port_.close();
    if (ask(question, Buttons::OkCancel, Icon::Question) != Answer::Ok) {
        operation_ = LinkOperation::None;
        return false;
    }
    image_.prefillForTransfer();
    return true;
}

void LinkSession::beginOperation(LinkOperation operation, const LinkRequest& request) {
    operation_ = operation;
    request_ = request;
    step_ = LinkStep::Handshake;
    const bool info = operation == LinkOperation::ReadRadioInfo;
    lastAddress_ = info ? kInfoLastAddress : kMemoryLastAddress;
    blockAddress_ = info ? image_map::kInfoBlockAddress : 0;
    blockRetries_.assign(static_cast<std::size_t>((lastAddress_ + 8) / link::kBlockLength + 1), kBlockRetries);
    handshakeAttempts_ = 0;
    progressPercent_ = 0;
    received_.clear();
}

bool LinkSession::openPort() {
    if (port_.isOpen()) port_.close();
    if (port_.open(RadioSerialSettings(request_.portDevice)).empty()) return true;
    ask(text_id::kPortFailed, Buttons::Ok, Icon::Critical);
    return false;
}

// The transfer itself, once the user has confirmed: what the progress window starts.
bool LinkSession::beginTransfer() {
    if (!port_.isOpen() && !openPort()) {
        finish(false);
        return false;
    }
    handshakeAttempts_ = 0;
    sendHandshake();
    if (events_.transferStarted) events_.transferStarted(operation_);
    return true;
}

// ---- Sending ----------------------------------------------------------------------------

void LinkSession::send(link::Bytes frame, int replyLength) {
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
    send(link::HandshakeFrame(), link::kHandshakeReplySize);
}

void LinkSession::sendPasswordRead() {
    step_ = LinkStep::PasswordRead;
    send(link::ReadFrame(link::kPasswordAddress), link::kDataFrameSize);
}

void LinkSession::sendBlockRequest() {
    step_ = LinkStep::Blocks;
    if (operation_ == LinkOperation::WriteMemory) {
        std::span<const uint8_t> bytes(image_.bytes);
        if (blockAddress_ < 0 || blockAddress_ + link::kBlockLength > image_map::kImageSize) return;
        send(link::DataFrame(blockAddress_, bytes.subspan(static_cast<std::size_t>(blockAddress_),
                                                          link::kBlockLength)),
             link::kAckSize);
    } else {
        send(link::ReadFrame(blockAddress_), link::kDataFrameSize);
    }
}

void LinkSession::sendEnd() {
    step_ = LinkStep::End;
    send(link::EndFrame(), link::kAckSize);
}

// ---- Receiving --------------------------------------------------------------------------

void LinkSession::onDataReceived() {
    link::Bytes bytes = port_.readAvailable();
    if (!linkActive_ || promptShown_ || threshold_ == 0) return;
    received_.insert(received_.end(), bytes.begin(), bytes.end());
    if (received_.size() < threshold_) {
        // Keep what came; the rest of the reply is still on its way.
        port_.setReceiveThreshold(threshold_ - received_.size());
        return;
    }
    // Only the first threshold bytes count; anything behind them is dropped.
    link::Bytes examined(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(threshold_));
    received_.clear();
    port_.setReceiveThreshold(threshold_);
    onReply(std::span<const uint8_t>(examined).subspan(static_cast<std::size_t>(echoLength_)));
}

void LinkSession::onReply(std::span<const uint8_t> reply) {
    const auto kind = link::RecogniseReply(reply, step_ == LinkStep::PasswordRead, blockAddress_);
    using link::ReplyKind;
    switch (step_) {
        case LinkStep::Handshake:
            if (kind != ReplyKind::HandshakeReply) return;
            timer_.stop();
            step_ = LinkStep::Identify;
            send(link::IdentifyFrame(), link::kIdentReplySize);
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
                    onBlockDone();
                } else if (kind == ReplyKind::SendAgain) {
                    timer_.stop();
                    sendBlockRequest();  // at once, without spending a retry
                }
                return;
            }
            if (kind != ReplyKind::BlockReply) return;
            timer_.stop();
            if (operation_ == LinkOperation::ReadRadioInfo) {
                CopyInto(info_.bytes, blockAddress_ - image_map::kInfoBlockAddress, link::DataOf(reply));
            } else {
                CopyInto(image_.bytes, blockAddress_, link::DataOf(reply));
                reportProgress();
            }
            onBlockDone();
            return;
        case LinkStep::End:
            if (kind == ReplyKind::Ack) finish(true);
            return;
    }
}

void LinkSession::onIdentification(std::span<const uint8_t> reply) {
    timer_.stop();
    if (operation_ == LinkOperation::ReadRadioInfo) {
        // Continues with the block the read stopped at (0x3000 at first).
        sendBlockRequest();
        return;
    }
    const auto ident = link::ParseIdentification(reply);
    radioModel_ = ident.model;
    radioBand_ = ident.band;
    radioVersion_ = ident.version;
    // The radio's own model name and version bytes go into the image, so a write
    // sends them back to it; the band code stays the document's.
    CopyInto(image_.bytes, image_map::kIdentModelName.address,
             reply.subspan(link::kIdentModel, static_cast<std::size_t>(image_map::kIdentModelName.length)));
    CopyInto(image_.bytes, image_map::kIdentVersion.address,
             reply.subspan(link::kIdentVersion, static_cast<std::size_t>(image_map::kIdentVersion.length)));
    if (operation_ == LinkOperation::WriteMemory) {
        step_ = LinkStep::WriteEnable;
        send(link::WriteEnableFrame(request_.factoryMode), link::kAckSize);
    } else {
        sendPasswordRead();
    }
}

void LinkSession::onPasswordReply(std::span<const uint8_t> reply) {
    timer_.stop();
    if (!passwordAccepted(reply)) {
        {
            PromptShown shown(promptShown_);
            messenger_.showLiteral(fixed_text::kPasswordFailure, Buttons::Ok, Icon::Critical);
        }
        endWithFailure();
        return;
    }
    if (!radioAccepted()) {
        endWithFailure();
        return;
    }
    blockAddress_ = 0;
    if (operation_ == LinkOperation::WriteMemory) reportProgress();
    sendBlockRequest();
}

void LinkSession::onBlockDone() {
    blockAddress_ += link::kBlockLength;
    if (blockAddress_ >= lastAddress_) {
        sendEnd();
        return;
    }
    if (operation_ == LinkOperation::WriteMemory) reportProgress();
    sendBlockRequest();
}

// ---- Checks -----------------------------------------------------------------------------

bool LinkSession::passwordAccepted(std::span<const uint8_t> reply) {
    const std::string stored = link::PasswordOf(reply);
    if (stored.empty() || stored == programPassword_) return true;
    TextRequest request;
    request.textId = text_id::kPasswordLabel;
    request.text = messenger_.text(text_id::kPasswordLabel);
    request.title = messenger_.text(text_id::kPasswordCaption);
    request.secret = true;
    request.maxLength = link::kPasswordLength;
    std::optional<std::string> typed;
    {
        PromptShown shown(promptShown_);
        typed = messenger_.prompt().askText(request);
    }
    if (typed) setProgramPassword(*typed);  // Cancel keeps the password that failed
    return stored == programPassword_;
}

bool LinkSession::radioAccepted() {
    const bool writing = operation_ == LinkOperation::WriteMemory;
    const auto verdict = CheckRadio({radioModel_, radioBand_, radioVersion_}, request_.modelFamily,
                                    BandCode(request_.bandText), writing, rules_);
    switch (verdict) {
        case RadioVerdict::Accepted: return true;
        case RadioVerdict::ModelDiffers:
            ask(text_id::kModelDiffers, Buttons::Ok, Icon::Exclamation);
            return false;
        case RadioVerdict::VersionRejected: {
            std::string text = VersionMessage(kDataVersion, radioVersion_, 0,
                                              [this](int id) { return messenger_.text(id); });
            PromptShown shown(promptShown_);
            messenger_.showComposed(text_id::kVersionRejected, std::move(text), Buttons::Ok, Icon::Exclamation);
            return false;
        }
        case RadioVerdict::BandSameFamily:
            return ask(text_id::kBandSameFamily, Buttons::OkCancel, Icon::Exclamation) == Answer::Ok;
        case RadioVerdict::BandDiffers:
            ask(text_id::kBandDiffers, Buttons::Ok, Icon::Warning);
            return false;
    }
    return false;
}

// ---- Time-out, failure and the end -------------------------------------------------------

void LinkSession::onReplyTimeout() {
    if (!linkActive_ || promptShown_) return;
    switch (step_) {
        case LinkStep::Handshake:
            if (++handshakeAttempts_ > kHandshakeRepeats) {
                failurePrompt();
            } else {
                noEcho_ = !noEcho_;  // perhaps the cable does (not) echo
                sendHandshake();
            }
            return;
        case LinkStep::Identify:
        case LinkStep::WriteEnable:
            failurePrompt();
            return;
        case LinkStep::PasswordRead:
            if (--passwordRetries_ <= 0) {
                failurePrompt();
            } else {
                sendPasswordRead();
            }
            return;
        case LinkStep::Blocks:
            if (memoryOperation()) {
                if (int* retries = retriesOfBlock(); retries && *retries > 0) {
                    --*retries;
                    sendBlockRequest();
                    return;
                }
            }
            failurePrompt();
            return;
        case LinkStep::End:
            // The end frame needs no answer, for every operation.
            finish(true);
            return;
    }
}

void LinkSession::failurePrompt() {
    linkActive_ = false;
    timer_.stop();
    if (memoryOperation()) {
        handshakeAttempts_ = 0;
        passwordRetries_ = kPasswordRetries;
        if (ask(text_id::kTransferFailed, Buttons::OkCancel, Icon::Question) != Answer::Ok) {
            endWithFailure();
            return;
        }
        // From the beginning: handshake, checks, and block 0x0000 again.
        blockAddress_ = 0;
        progressPercent_ = 0;
        if (events_.progress) events_.progress({0, kBlockCount, 0});
        sendHandshake();
        return;
    }
    if (ask(text_id::kTransferFailed, Buttons::RetryCancel, Icon::Exclamation) != Answer::Retry) {
        endWithFailure();
        return;
    }
    // The read goes on with the block that failed once the radio has answered again.
    sendHandshake();
}

void LinkSession::portLost() {
    if (operation_ == LinkOperation::None) return;
    finish(false);
}

void LinkSession::endWithFailure() {
    if (port_.isOpen()) {
        port_.flush();
        port_.write(link::EndFrame());
    }
    finish(false);
}

void LinkSession::finish(bool success) {
    const LinkOperation operation = operation_;
    linkActive_ = false;
    timer_.stop();
    port_.close();
    received_.clear();
    threshold_ = 0;
    operation_ = LinkOperation::None;
    step_ = LinkStep::Handshake;
    if (events_.finished) events_.finished(operation, success);
    if (!success) return;
    if (operation == LinkOperation::ReadMemory) ask(text_id::kReadDone, Buttons::Ok, Icon::Information);
    if (operation == LinkOperation::WriteMemory) ask(text_id::kWriteDone, Buttons::Ok, Icon::Information);
}

void LinkSession::reportProgress() {
    const int percent = (blockAddress_ * 100 + kMemoryLastAddress / 2) / kMemoryLastAddress;
    progressPercent_ = std::max(progressPercent_, percent);
    if (events_.progress)
        events_.progress({blockAddress_ / link::kBlockLength + 1, kBlockCount, progressPercent_});
}

int* LinkSession::retriesOfBlock() {
    const int index = (blockAddress_ + link::kBlockLength / 2) / link::kBlockLength;
    if (index < 0 || static_cast<std::size_t>(index) >= blockRetries_.size()) return nullptr;
    return &blockRetries_[static_cast<std::size_t>(index)];
}

bool LinkSession::memoryOperation() const {
    return operation_ == LinkOperation::ReadMemory || operation_ == LinkOperation::WriteMemory;
}

Answer LinkSession::ask(int textId, Buttons buttons, Icon icon) {
    PromptShown shown(promptShown_);
    return messenger_.show(textId, buttons, icon);
}

}  // namespace tovel
