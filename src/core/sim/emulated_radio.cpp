/*
 * Parses the bytes sent to an emulated radio into programming frames and answers each the way the
 * radio would, against its own copies of the memory image and information block. receive appends
 * bytes to pending_. takeFrame then repeatedly takes one frame off the front, numbers and logs it,
 * and asks answer for the reply, which the fault settings may suppress, prefix or split. answer
 * keeps the session state: a handshake enters programming mode and clears write permission, a
 * write enable grants it, and END leaves programming mode. Reads reach the image or the
 * information block, writes only the image.
 */
#include "sim/emulated_radio.h"

#include <algorithm>

#include "base/bytes.h"
#include "link/image_map.h"

namespace tovel::sim {

namespace {

using link::Bytes;

// The password's position within info_.bytes is its address relative to the information block's
// start plus a further offset.
constexpr int kPasswordOffset = link::kPasswordAddress - image_map::kInfoBlockAddress + link::kPasswordOffset;

// The radio's own sum over a frame's body (address, length and data): the
// low eight bits of the byte sum. Written here rather than taken from the
// program's frame code, so that the emulated radio stays a second opinion.
uint8_t radioChecksum(std::span<const uint8_t> body) {
    unsigned sum = 0;
    for (uint8_t b : body) sum += b;
    return static_cast<uint8_t>(sum & 0xFF);
}

// 'W', AH, AL, LEN, data, CHK, 0x06.
Bytes radioDataFrame(int address, std::span<const uint8_t> data) {
    Bytes frame{link::kData, static_cast<uint8_t>((address >> 8) & 0xFF), static_cast<uint8_t>(address & 0xFF),
                static_cast<uint8_t>(data.size())};
    frame.insert(frame.end(), data.begin(), data.end());
    // The sum covers address, length and data and is taken before the ACK is appended; for example
    // address 0x0120 with data 0x10 0x20 sums 0x01 + 0x20 + 0x02 + 0x10 + 0x20 = 0x53.
    frame.push_back(radioChecksum(std::span<const uint8_t>(frame).subspan(1)));
    frame.push_back(link::kAck);
    return frame;
}

// 1: the pending bytes start with word; 0: they could, more bytes needed; -1: they do not.
int StartsWith(const Bytes& pending, std::span<const uint8_t> word) {
    // Only the bytes that have arrived are compared, so a correct but partial prefix gives 0
    // rather than -1.
    const std::size_t n = std::min(pending.size(), word.size());
    if (!std::equal(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(n), word.begin()))
        return -1;
    return pending.size() >= word.size() ? 1 : 0;
}

// The block address AH AL of a 'R' or 'W' frame.
int addressOf(std::span<const uint8_t> frame) { return highFirstWord(frame, 1); }

}  // namespace

// image_ and info_ are copies, so the radio's writes never reach the caller's image or block.
EmulatedRadio::EmulatedRadio(RadioIdentity identity, const MemoryImage& image, const InfoBlock& info)
    : identity_(std::move(identity)), image_(image), info_(info) {}

void EmulatedRadio::setPassword(std::string_view password) {
    // This changes info_ directly; write frames cannot reach the information block, because
    // writeReply refuses addresses outside the memory image.
    putPaddedText(std::span<uint8_t>(info_.bytes).subspan(kPasswordOffset, link::kPasswordLength), password, 0xFF);
}

void EmulatedRadio::resetFrameCount() {
    // The count and the log are cleared together, so frame numbers in the fault settings count
    // from 1 again and still match frames_.
    frameCount_ = 0;
    frames_.clear();
}

LineOutput EmulatedRadio::receive(std::span<const uint8_t> bytes) {
    LineOutput out;
    // The echo is the whole piece as received, including bytes later dropped as noise and bytes of
    // a frame still incomplete.
    if (echoing_) out.echo.assign(bytes.begin(), bytes.end());
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    // The loop runs until takeFrame needs more bytes, so one piece may yield several frames with
    // their replies in order; a partial frame stays in pending_ for the next call.
    while (takeFrame(out)) {
    }
    return out;
}

// Only takeFrame calls this, after it has seen that pending_ is not empty.
void EmulatedRadio::dropByte() { pending_.erase(pending_.begin()); }

bool EmulatedRadio::takeFrame(LineOutput& out) {
    if (pending_.empty()) return false;
    using Kind = ReceivedFrame::Kind;
    ReceivedFrame frame{};
    std::size_t size = 0;
    // Each case either returns false to wait for more bytes, sets size to the frame's length, or
    // breaks with size still 0 so that only the first byte is dropped and the rest is scanned
    // again.
    switch (pending_[0]) {
        case link::kHandshake[0]: {
            const int match = StartsWith(pending_, link::kHandshake);
            if (match < 0) break;
            if (match == 0) return false;
            frame.kind = Kind::Handshake;
            size = link::kHandshake.size();
            break;
        }
        case link::kIdentify:
            frame.kind = Kind::Identify;
            size = 1;
            break;
        // A write enable is three bytes: the command, a mode byte kept in writeEnableMode_, and an
        // ACK; any other third byte makes the command byte noise.
        case link::kWriteEnable:
            if (pending_.size() < 3) return false;
            if (pending_[2] != link::kAck) break;
            frame.kind = Kind::WriteEnable;
            size = 3;
            break;
        case link::kRead:
            // A read is the command, AH, AL and a length byte, which answer passes on from
            // bytes[3].
            if (pending_.size() < 4) return false;
            frame.kind = Kind::Read;
            frame.address = addressOf(pending_);
            size = 4;
            break;
        case link::kData: {
            if (pending_.size() < 4) return false;
            const int length = pending_[3];
            // A length outside 1..kMaxDataLength makes the command byte noise. The checksum and
            // the closing ACK are not checked here, so a damaged write still counts as a frame and
            // is answered by writeReply.
            if (length == 0 || length > link::kMaxDataLength) break;
            size = static_cast<std::size_t>(length + link::kDataFrameOverhead);
            if (pending_.size() < size) return false;
            frame.kind = Kind::Write;
            frame.address = addressOf(pending_);
            break;
        }
        case link::kEnd[0]: {
            const int match = StartsWith(pending_, link::kEnd);
            if (match < 0) break;
            if (match == 0) return false;
            frame.kind = Kind::End;
            size = link::kEnd.size();
            break;
        }
        default: break;
    }
    // Returning true makes receive loop again, starting from the next byte.
    if (size == 0) {
        dropByte();  // not the start of a frame: line noise
        return true;
    }
    // The frame is copied out before pending_ is erased, because answer reads its bytes
    // afterwards.
    const Bytes bytes(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(size));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(size));
    // The number is assigned before any fault lookup, so a frame the radio is deaf to still uses
    // up a number and appears in frames_.
    frame.number = ++frameCount_;

    Bytes reply;
    // For a deaf frame answer is not called, so the programming and write-enable state stays as it
    // was.
    if (!faults_.deafToFrames.contains(frame.number)) reply = answer(frame, bytes);
    // answered is also false when answer itself returns nothing, such as outside programming mode
    // or for a read of an unknown area.
    frame.answered = !reply.empty();
    frames_.push_back(frame);
    if (reply.empty()) return true;

    // The garbage joins the reply before any split, so with 2 garbage bytes before a one-byte ACK
    // the parts hold 1 and 2 bytes.
    if (auto garbage = faults_.garbageBeforeReply.find(frame.number); garbage != faults_.garbageBeforeReply.end())
        reply.insert(reply.begin(), garbage->second.begin(), garbage->second.end());
    // Requiring more than one byte keeps both halves non-empty; a 23-byte reply splits into 11 and
    // 12 bytes.
    if (faults_.splitReplyToFrames.contains(frame.number) && reply.size() > 1) {
        const auto half = static_cast<std::ptrdiff_t>(reply.size() / 2);
        out.reply.emplace_back(reply.begin(), reply.begin() + half);
        out.reply.emplace_back(reply.begin() + half, reply.end());
    } else {
        out.reply.push_back(std::move(reply));
    }
    return true;
}

Bytes EmulatedRadio::answer(const ReceivedFrame& frame, std::span<const uint8_t> bytes) {
    using Kind = ReceivedFrame::Kind;
    // A handshake is answered even in the middle of a session, and it takes away any write
    // permission granted before.
    if (frame.kind == Kind::Handshake) {
        programming_ = true;
        writeEnabled_ = false;
        return Bytes(link::kHandshakeReply.begin(), link::kHandshakeReply.end());
    }
    if (!programming_) return {};  // a radio not in programming mode ignores the rest
    switch (frame.kind) {
        case Kind::Identify: {
            // The reply starts all 0x00, so the bytes no field covers stay 0x00, and the text
            // fields are padded to their lengths with 0x00.
            Bytes reply(link::kIdentReplySize, 0x00);
            const std::span<uint8_t> fields(reply);
            reply[0] = link::kIdentReplyTag;
            putPaddedText(fields.subspan(link::kIdentModel, link::kIdentModelLength), identity_.modelName, 0x00);
            reply[link::kIdentBand] = identity_.bandCode;
            putPaddedText(fields.subspan(link::kIdentVersion, link::kIdentVersionLength), identity_.version, 0x00);
            reply[link::kIdentExtra] = identity_.extra[0];
            reply[link::kIdentExtra + 1] = identity_.extra[1];
            reply.back() = link::kAck;
            return reply;
        }
        case Kind::WriteEnable:
            writeEnabled_ = true;
            writeEnableMode_ = bytes[1];
            return {link::kAck};
        case Kind::Read: return readReply(frame.address, bytes[3]);
        case Kind::Write: return writeReply(frame.address, bytes);
        case Kind::End:
            // Programming mode and write permission end even when silentOnEnd keeps the answer
            // back.
            programming_ = false;
            writeEnabled_ = false;
            if (faults_.silentOnEnd) return {};
            return {link::kAck};
        case Kind::Handshake: break;
    }
    return {};
}

// An area wholly inside the memory image maps onto image_, and one wholly inside the information
// block maps onto info_. An area straddling either edge or lying elsewhere gives an empty span,
// which readReply answers with silence.
std::span<uint8_t> EmulatedRadio::region(int address, int length) {
    if (address >= 0 && address + length <= image_map::kImageSize)
        return std::span<uint8_t>(image_.bytes).subspan(static_cast<std::size_t>(address),
                                                         static_cast<std::size_t>(length));
    const int offset = address - image_map::kInfoBlockAddress;
    if (offset >= 0 && offset + length <= image_map::kInfoBlockSize)
        return std::span<uint8_t>(info_.bytes).subspan(static_cast<std::size_t>(offset),
                                                        static_cast<std::size_t>(length));
    return {};
}

Bytes EmulatedRadio::readReply(int address, int length) {
    // A length of 0 or above kMaxDataLength gets no reply at all.
    if (length == 0 || length > link::kMaxDataLength) return {};
    auto data = region(address, length);
    if (data.empty()) return {};
    Bytes reply = radioDataFrame(address, data);
    // Faults are keyed by block, address / kBlockLength, so a read at 0x0125 is block 0x12. Each
    // count drops by one per fault until the block reads normally again. The +1 on the checksum
    // wraps within the byte.
    auto bad = faults_.badChecksumOnBlock.find(address / link::kBlockLength);
    if (bad != faults_.badChecksumOnBlock.end() && bad->second > 0) {
        --bad->second;
        reply[reply.size() - 2] = static_cast<uint8_t>(reply[reply.size() - 2] + 1);
    }
    return reply;
}

Bytes EmulatedRadio::writeReply(int address, std::span<const uint8_t> frame) {
    // Without a prior write enable in this session, a write gets no reply at all.
    if (!writeEnabled_) return {};
    const int length = frame[3];
    // Only the memory image can be written; the information block is read-only.
    if (address < 0 || address + length > image_map::kImageSize) return {};
    const auto body = frame.subspan(1, static_cast<std::size_t>(3 + length));
    // A missing closing ACK or a wrong sum is answered with send-again, not silence, so the
    // program can repeat the frame.
    if (frame.back() != link::kAck || frame[frame.size() - 2] != radioChecksum(body)) return {link::kSendAgain};
    // Only writes that pass the checksum reach the fault checks, and a write refused by
    // sendAgainOnBlock does not use up a dropWriteOfBlock count.
    auto refuse = faults_.sendAgainOnBlock.find(address / link::kBlockLength);
    if (refuse != faults_.sendAgainOnBlock.end() && refuse->second > 0) {
        --refuse->second;
        return {link::kSendAgain};
    }
    auto drop = faults_.dropWriteOfBlock.find(address / link::kBlockLength);
    if (drop != faults_.dropWriteOfBlock.end() && drop->second > 0) {
        --drop->second;
        return {link::kAck};  // taken, but the memory keeps what it held
    }
    auto data = frame.subspan(4, static_cast<std::size_t>(length));
    // The bounds were checked against the image size above, so the copy stays inside image_.
    std::copy(data.begin(), data.end(), image_.bytes.begin() + address);
    return {link::kAck};
}

}  // namespace tovel::sim
