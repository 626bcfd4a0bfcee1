#pragma once
// The questions a radio operation asks while it runs. The link calls these
// and acts on the answer; it shows nothing itself. An answer may come at once
// (a command-line option) or from a modal dialog: the link ignores the line
// and its time-out while a question is open.
#include <optional>
#include <string>

#include "link/link_outcome.h"

namespace tovel {

class LinkDecisions {
public:
    virtual ~LinkDecisions() = default;

    // A memory read or write is about to start; nothing has been sent yet.
    virtual bool confirmTransfer(LinkOperation operation) = 0;

    // The radio stopped answering: true tries again (memory operations from
    // the beginning, the information read from the block that failed), false
    // ends the operation with failure.
    virtual bool retryAfterStall(const LinkStall& stall) = 0;

    // The radio's password differs from the one given so far (current): the
    // password to try instead, or nothing to keep current.
    virtual std::optional<std::string> password(const std::string& current) = 0;

    // A write to a radio whose band differs from the document's within the
    // same band family: true writes anyway.
    virtual bool acceptBand(const LinkRadio& radio, int documentBand) = 0;
};

}  // namespace tovel
