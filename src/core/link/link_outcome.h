#pragma once
// How a radio operation went, as the link reports it: which operation, where
// it ended and, when it failed, why. The link decides nothing about messages;
// the program that runs it turns an outcome into its own words (message boxes
// on the desktop, one line on the command line).
#include <cstdint>
#include <string>
#include <vector>

namespace tovel {

enum class LinkOperation { None, ReadMemory, WriteMemory, ReadRadioInfo };
enum class LinkStep { Handshake, Identify, WriteEnable, PasswordRead, Blocks, Verify, End };

enum class LinkFailure {
    None,         // the operation succeeded
    Declined,     // the transfer was not confirmed: nothing was sent
    Port,         // the port could not be opened: nothing was sent
    PortLost,     // the port went away during the exchange
    NoAnswer,     // the radio stopped answering and the transfer was not tried again
    Password,     // the radio's password was not given
    Model,        // the radio is another model
    DataVersion,  // the radio's data version is not one this program takes
    Band,         // the radio's band does not fit the document's
    Cancelled,    // cancel(): the transfer ended after the frame under way
    Verify,       // the memory read back after a write differs from what was written
};

// What the radio said about itself in the last identification reply.
struct LinkRadio {
    std::string model;    // trimmed, up to the first 0x00 or 0xFF
    int band = 0;
    std::string version;  // four characters as sent

    bool operator==(const LinkRadio&) const = default;
};

// A block whose bytes in the radio differ from those written.
struct VerifyDifference {
    int address = 0;     // of the 16-byte block
    uint16_t bytes = 0;  // bit i: byte address + i differs

    bool operator==(const VerifyDifference&) const = default;
};

struct LinkOutcome {
    LinkOperation operation = LinkOperation::None;
    LinkFailure failure = LinkFailure::None;
    LinkStep step = LinkStep::Handshake;  // the step the operation ended in
    int blockAddress = -1;                // the block under way when it ended in the blocks, else -1
    std::string portError;                // Port, PortLost: what the port said, in words for the user
    LinkRadio radio;                      // memory operations past the identification
    int documentBand = 0;                 // the document's band code
    bool bandSameFamily = false;          // Band: of the same family, and going on was not wanted
    // A write that failed or was cancelled after some blocks reached the radio:
    // the radio now holds a partly written memory.
    bool radioPartlyWritten = false;
    std::vector<VerifyDifference> differences;  // Verify, in address order

    bool success() const { return failure == LinkFailure::None; }
};

// The radio stopped answering after the retries of a frame.
struct LinkStall {
    LinkOperation operation = LinkOperation::None;
    LinkStep step = LinkStep::Handshake;
    int blockAddress = -1;  // in the blocks: the block that got no good answer
    // Memory operations start again from the handshake and block 0x0000; the
    // information read goes on with the block that failed.
    bool fromTheBeginning = true;
};

}  // namespace tovel
