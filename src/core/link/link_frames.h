#pragma once
// The frames of the radio's programming protocol, for both ends of the line:
// the program builds requests and recognises replies; the emulated radio does
// the opposite with the same declarations.
//
//   handshake     "PROGRAM"                          -> "ZN" 0x06
//   identify      0x02                               -> 'P' model(7) band version(4) x x 0x06
//   write enable  0x03, 0x00 (factory) or 0xFF, 0x06 -> 0x06
//   block read    'R' AH AL LEN                      -> 'W' AH AL LEN data CHK 0x06
//   block write   'W' AH AL LEN data CHK 0x06         -> 0x06, or 0x0A to have it sent again
//   end           "END"                              -> 0x06
//
// CHK is the low eight bits of the sum of every byte from AH to the last data byte.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tovel::link {

using Bytes = std::vector<uint8_t>;

inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kSendAgain = 0x0A;
inline constexpr uint8_t kIdentify = 0x02;
inline constexpr uint8_t kWriteEnable = 0x03;
inline constexpr uint8_t kRead = 'R';
inline constexpr uint8_t kData = 'W';
inline constexpr uint8_t kIdentReplyTag = 'P';
inline constexpr std::array<uint8_t, 7> kHandshake{'P', 'R', 'O', 'G', 'R', 'A', 'M'};
inline constexpr std::array<uint8_t, 3> kHandshakeReply{'Z', 'N', kAck};
inline constexpr std::array<uint8_t, 3> kEnd{'E', 'N', 'D'};
inline constexpr uint8_t kWriteEnableFactory = 0x00;
inline constexpr uint8_t kWriteEnableNormal = 0xFF;

inline constexpr int kBlockLength = 16;
inline constexpr int kDataFrameOverhead = 6;  // 'W' AH AL LEN ... CHK 0x06
inline constexpr int kDataFrameSize = kBlockLength + kDataFrameOverhead;
inline constexpr int kMaxDataLength = 64;     // longest block either end accepts
inline constexpr int kPasswordAddress = 0x3030;
inline constexpr int kPasswordOffset = 12;    // data bytes 12..15 of the password reply
inline constexpr int kPasswordLength = 4;

// The identification reply, byte by byte.
inline constexpr int kIdentReplySize = 16;
inline constexpr int kIdentModel = 1;         // 7 bytes, 0x00-padded
inline constexpr int kIdentModelLength = 7;
inline constexpr int kIdentBand = 8;
inline constexpr int kIdentVersion = 9;       // 4 bytes
inline constexpr int kIdentVersionLength = 4;
inline constexpr int kIdentExtra = 13;        // 2 bytes of unknown meaning

uint8_t checksum(std::span<const uint8_t> bytes);

Bytes handshakeFrame();
Bytes identifyFrame();
Bytes writeEnableFrame(bool factoryMode);
Bytes readFrame(int address, int length = kBlockLength);
// 'W' AH AL LEN data CHK 0x06: a block write, and the radio's reply to a block read.
Bytes buildDataFrame(int address, std::span<const uint8_t> data);
Bytes endFrame();

// The block address AH AL of a block read or a 'W' frame (at least 3 bytes).
int frameAddress(std::span<const uint8_t> frame);

// Reply lengths the program waits for, after any echo.
inline constexpr int kHandshakeReplySize = 3;
inline constexpr int kAckSize = 1;

enum class ReplyKind { Unknown, Ack, SendAgain, HandshakeReply, Identification, PasswordReply, BlockReply };

// Recognises a reply, tested in this order: 0x06, 0x0A, the handshake reply, an
// identification, a password reply (only while the password is being read) and
// the reply to the block read at blockAddress. Any bytes are safe to pass.
ReplyKind recogniseReply(std::span<const uint8_t> reply, bool readingPassword, int blockAddress);

// The 16 data bytes of a reply RecogniseReply accepted as a password or block reply.
std::span<const uint8_t> dataOf(std::span<const uint8_t> dataFrame);

struct Identification {
    std::string model;    // up to the first 0x00 or 0xFF, trailing blanks cut
    uint8_t band = 0;
    std::string version;  // the four bytes as they came
};
// reply must be a recognised identification (16 bytes).
Identification parseIdentification(std::span<const uint8_t> reply);

// The password stored in the radio: data bytes 12..15 of the password reply up
// to the first 0x00 or 0xFF, surrounding blanks removed.
std::string passwordOf(std::span<const uint8_t> passwordReply);

// The bytes as upper-case hex pairs separated by single blanks ("50 52 4F"),
// as traces of the line show frames; empty for no bytes.
std::string hexText(std::span<const uint8_t> bytes);

}  // namespace tovel::link
