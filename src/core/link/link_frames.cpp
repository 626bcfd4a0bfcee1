/*
 * Builds the request frames of the programming protocol, sorts a received reply into one kind, and
 * pulls the data, identification or password out of it. The same checksum routine makes the sum of
 * outgoing data frames and tests the sum of incoming ones.
 */
#include "link/link_frames.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "base/text.h"

namespace tovel::link {

namespace {

// 'W' AH AL LEN data CHK 0x06 with LEN = kBlockLength, the right size, terminator and sum.
bool isDataFrame(std::span<const uint8_t> reply) {
    // The sum sits at index 20 and covers indexes 1..19, which are AH, AL, LEN and the 16 data
    // bytes.
    if (reply.size() != static_cast<std::size_t>(kDataFrameSize)) return false;
    if (reply[3] != kBlockLength) return false;
    if (reply.back() != kAck) return false;
    return reply[kDataFrameSize - 2] == checksum(reply.subspan(1, 3 + kBlockLength));
}

}  // namespace

uint8_t checksum(std::span<const uint8_t> bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes) sum += b;
    // Only the low eight bits survive: 0xFF + 0x02 gives 0x01.
    return static_cast<uint8_t>(sum & 0xFF);
}

Bytes handshakeFrame() { return Bytes(kHandshake.begin(), kHandshake.end()); }
Bytes identifyFrame() { return {kIdentify}; }
Bytes writeEnableFrame(bool factoryMode) {
    return {kWriteEnable, factoryMode ? kWriteEnableFactory : kWriteEnableNormal, kAck};
}
Bytes readFrame(int address, int length) {
    return {kRead, static_cast<uint8_t>(address >> 8 & 0xFF), static_cast<uint8_t>(address & 0xFF),
            static_cast<uint8_t>(length)};
}
Bytes buildDataFrame(int address, std::span<const uint8_t> data) {
    Bytes frame = readFrame(address, static_cast<int>(data.size()));
    // Reuses the read frame's header with 'W' in place of 'R'; address 0x0123 gives AH 0x01, AL
    // 0x23.
    frame[0] = kData;
    frame.insert(frame.end(), data.begin(), data.end());
    // The sum is taken from AH to the last data byte before CHK and 0x06 are appended, so neither
    // of them enters it.
    frame.push_back(checksum(std::span<const uint8_t>(frame).subspan(1)));
    frame.push_back(kAck);
    return frame;
}
Bytes endFrame() { return Bytes(kEnd.begin(), kEnd.end()); }

int frameAddress(std::span<const uint8_t> frame) { return highFirstWord(frame, 1); }

ReplyKind recogniseReply(std::span<const uint8_t> reply, bool readingPassword, int blockAddress) {
    if (reply.size() == 1 && reply[0] == kAck) return ReplyKind::Ack;
    if (reply.size() == 1 && reply[0] == kSendAgain) return ReplyKind::SendAgain;
    if (reply.size() == kHandshakeReply.size() &&
        std::equal(reply.begin(), reply.end(), kHandshakeReply.begin()))
        return ReplyKind::HandshakeReply;
    if (reply.size() == kIdentReplySize && reply.front() == kIdentReplyTag && reply.back() == kAck)
        return ReplyKind::Identification;
    // This is tested before the block reply, so while the password is read, a frame at 0x3030 is
    // taken as the password even when blockAddress is 0x3030.
    if (readingPassword && isDataFrame(reply) && reply[0] == kData && frameAddress(reply) == kPasswordAddress)
        return ReplyKind::PasswordReply;
    if (isDataFrame(reply) && frameAddress(reply) == blockAddress) return ReplyKind::BlockReply;
    return ReplyKind::Unknown;
}

std::span<const uint8_t> dataOf(std::span<const uint8_t> dataFrame) {
    if (dataFrame.size() < static_cast<std::size_t>(kDataFrameSize)) return {};
    return dataFrame.subspan(4, kBlockLength);
}

Identification parseIdentification(std::span<const uint8_t> reply) {
    Identification ident;
    if (reply.size() < static_cast<std::size_t>(kIdentReplySize)) return ident;
    ident.model = TrimFixStr(textUpToEnd(reply.subspan(kIdentModel, kIdentModelLength)));
    ident.band = reply[kIdentBand];
    auto version = reply.subspan(kIdentVersion, kIdentVersionLength);
    ident.version.assign(version.begin(), version.end());
    return ident;
}

std::string passwordOf(std::span<const uint8_t> passwordReply) {
    auto data = dataOf(passwordReply);
    if (data.empty()) return {};
    // The reply's block starts at 0x3030, so data bytes 12..15 are offsets 0x3C..0x3F of the
    // information block.
    return trimBlanks(textUpToEnd(data.subspan(kPasswordOffset, kPasswordLength)));
}

std::string hexText(std::span<const uint8_t> bytes) {
    std::string text;
    // Holds two hex digits, a blank and the terminating zero. The trailing blank is removed below,
    // so {0x50, 0x52} gives "50 52".
    char two[4];
    for (uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%02X ", b);
        text += two;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace tovel::link
