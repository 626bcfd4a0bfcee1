#pragma once
// A Tovel radio on the end of a programming cable, in software: it holds a
// memory image and an information block, answers the programming frames the
// way the radio does and can misbehave on command. Bytes go in, bytes come
// out; the caller moves them and decides how long the line takes.
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "document/model.h"
#include "link/link_frames.h"
#include "link/memory_image.h"

namespace tovel::sim {

struct RadioIdentity {
    std::string modelName = kModelFamily;  // up to 7 characters, sent 0x00-padded
    uint8_t bandCode = 1;
    std::string version = kDataVersion;    // 4 characters
    std::array<uint8_t, 2> extra{0x00, 0x00};
};

// Misbehaviour on command. Frames are counted from 1 since the radio was made
// (or since resetFrameCount), every complete frame it recognises included;
// blocks by address / 16 (the information block starts at block 0x300).
struct RadioFaults {
    std::set<int> deafToFrames{};                 // as if never received: no reply, no effect
    std::map<int, int> badChecksumOnBlock{};      // block -> replies to its read still to send with CHK + 1
    std::map<int, int> sendAgainOnBlock{};        // block -> writes still to refuse with 0x0A
    std::map<int, int> dropWriteOfBlock{};        // block -> writes still to accept with 0x06 but not store
    bool silentOnEnd = false;                   // "END" is taken but not answered
    std::map<int, link::Bytes> garbageBeforeReply{};  // frame -> bytes sent in front of its reply
    std::set<int> splitReplyToFrames{};           // frame -> its reply comes in two parts
};

// What comes back on the line for some bytes sent to the radio.
struct LineOutput {
    link::Bytes echo;                // returned by the cable at once (when it echoes)
    std::vector<link::Bytes> reply;  // the radio's answer; a pause lies between parts
};

// One frame as the radio understood it, for tests and the simulator's log.
struct ReceivedFrame {
    enum class Kind { Handshake, Identify, WriteEnable, Read, Write, End } kind;
    int number = 0;   // 1-based
    int address = 0;  // Read and Write
    bool answered = false;
};

class EmulatedRadio {
public:
    EmulatedRadio(RadioIdentity identity, const MemoryImage& image, const InfoBlock& info);

    // A cable that returns every byte the program sends, or one that does not.
    void setEchoing(bool echoing) { echoing_ = echoing; }
    bool echoing() const { return echoing_; }

    RadioFaults& faults() { return faults_; }
    RadioIdentity& identity() { return identity_; }

    // The password at 0x303C..0x303F: up to 4 characters, the rest 0xFF.
    void setPassword(std::string_view password);

    // Bytes from the program, in any pieces.
    LineOutput receive(std::span<const uint8_t> bytes);

    const MemoryImage& image() const { return image_; }
    MemoryImage& image() { return image_; }
    const InfoBlock& info() const { return info_; }
    InfoBlock& info() { return info_; }

    const std::vector<ReceivedFrame>& frames() const { return frames_; }
    int frameCount() const { return frameCount_; }
    void resetFrameCount();
    bool programming() const { return programming_; }
    // The mode byte of the last write enable: 0x00 factory, 0xFF normal.
    int writeEnableMode() const { return writeEnableMode_; }

private:
    // Takes one frame from the front of pending_; false when more bytes are needed.
    bool takeFrame(LineOutput& out);
    void dropByte();
    link::Bytes answer(const ReceivedFrame& frame, std::span<const uint8_t> bytes);
    link::Bytes readReply(int address, int length);
    link::Bytes writeReply(int address, std::span<const uint8_t> frame);
    std::span<uint8_t> region(int address, int length);

    RadioIdentity identity_;
    MemoryImage image_;
    InfoBlock info_;
    RadioFaults faults_;
    bool echoing_ = true;
    bool programming_ = false;
    bool writeEnabled_ = false;
    int writeEnableMode_ = -1;
    int frameCount_ = 0;
    link::Bytes pending_;
    std::vector<ReceivedFrame> frames_;
};

}  // namespace tovel::sim
