#pragma once
// The link's questions and outcomes as the desktop program shows them: message
// boxes with the language texts, buttons and icons users know, and the
// password asked through the prompt's text request (the password dialog).
//
//   confirm           9004 (read) / 9005 (write), OK/Cancel
//   radio silent      9008, OK/Cancel (memory) or Retry/Cancel (information)
//   password          the password dialog (23100, 23101)
//   band, same family 9014, OK/Cancel, exclamation
//   outcome           9009 / 9010 on success; 9003, 9012, the version message,
//                     9030, "PassWord Failure!", a lost port, a cancelled write
//                     or a failed verification otherwise
//
// A window owns one, passes it to the link as its decisions and calls
// showOutcome from the link's finished event once its progress window is down.
#include "base/prompt.h"
#include "link/link_decisions.h"

namespace tovel {

class LinkPrompts : public LinkDecisions {
public:
    explicit LinkPrompts(Messenger& messenger) : messenger_(messenger) {}

    bool confirmTransfer(LinkOperation operation) override;
    bool retryAfterStall(const LinkStall& stall) override;
    std::optional<std::string> password(const std::string& current) override;
    bool acceptBand(const LinkRadio& radio, int documentBand) override;

    // The message that tells how an operation ended; none where the user has
    // just decided it (a declined confirmation, a stall not tried again, a band
    // not accepted, a cancelled read) or for a read of radio information that
    // succeeded (its window shows it).
    void showOutcome(const LinkOutcome& outcome);

private:
    Messenger& messenger_;
};

// The lines of a failed verification: "0x0300  channel 46", one per block.
std::string verifyDifferenceLines(const LinkOutcome& outcome);

}  // namespace tovel
