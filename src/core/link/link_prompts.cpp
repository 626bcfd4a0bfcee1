/*
 * Turns the link's decisions and outcomes into user dialogs. Confirmation, retry and band
 * questions become message boxes whose pressed button is turned into a yes or no. The password
 * goes through the prompt's text request. `showOutcome` picks one message per failure kind, adding
 * the port's error text or a list of verification differences built by `verifyDifferenceLines`.
 */
#include "link/link_prompts.h"

#include <cstdio>

#include "base/fixed_texts.h"
#include "base/text_ids.h"
#include "document/model.h"
#include "link/image_places.h"
#include "link/link_frames.h"

namespace tovel {

namespace {

// Differences beyond this count are summed up as one "(+n)" line.
constexpr std::size_t kListedDifferences = 16;  // a message box holds no more lines

}  // namespace

bool LinkPrompts::confirmTransfer(LinkOperation operation) {
    // Every operation other than a memory write gets the read confirmation.
    const int question = operation == LinkOperation::WriteMemory ? text_id::kConfirmWrite : text_id::kConfirmRead;
    return messenger_.show(question, Buttons::OkCancel, Icon::Question) == Answer::Ok;
}

bool LinkPrompts::retryAfterStall(const LinkStall& stall) {
    // A stall that restarts from the beginning asks OK/Cancel; otherwise Retry/Cancel. Only OK or
    // Retry respectively count as going on.
    if (stall.fromTheBeginning)
        return messenger_.show(text_id::kTransferFailed, Buttons::OkCancel, Icon::Question) == Answer::Ok;
    return messenger_.show(text_id::kTransferFailed, Buttons::RetryCancel, Icon::Exclamation) == Answer::Retry;
}

// The current password is preset, input is masked and limited to the radio's password length;
// whatever the text request returns is passed on unchanged.
std::optional<std::string> LinkPrompts::password(const std::string& current) {
    TextRequest request;
    request.textId = text_id::kPasswordLabel;
    request.text = messenger_.text(text_id::kPasswordLabel);
    request.title = messenger_.text(text_id::kPasswordCaption);
    request.initialText = current;
    request.secret = true;
    request.maxLength = link::kPasswordLength;
    return messenger_.prompt().askText(request);
}

// The radio and band are not looked at: the same question is asked for every band of the same
// family.
bool LinkPrompts::acceptBand(const LinkRadio&, int) {
    return messenger_.show(text_id::kBandSameFamily, Buttons::OkCancel, Icon::Exclamation) == Answer::Ok;
}

void LinkPrompts::showOutcome(const LinkOutcome& outcome) {
    switch (outcome.failure) {
        case LinkFailure::None:
            // A successful radio-information read matches neither branch and shows nothing.
            if (outcome.operation == LinkOperation::ReadMemory)
                messenger_.show(text_id::kReadDone, Buttons::Ok, Icon::Information);
            if (outcome.operation == LinkOperation::WriteMemory)
                messenger_.show(text_id::kWriteDone, Buttons::Ok, Icon::Information);
            return;
        case LinkFailure::Port:
        case LinkFailure::PortLost: {
            // What the system said about the port, and what to do, below the message.
            const int id = outcome.failure == LinkFailure::Port ? text_id::kPortFailed : text_id::kPortLost;
            std::string text = messenger_.text(id);
            // The system's port error is appended after a blank line only when there is one.
            if (!outcome.portError.empty()) text += "\n\n" + outcome.portError;
            messenger_.showComposed(id, text, Buttons::Ok, Icon::Critical);
            return;
        }
        case LinkFailure::Password:
            messenger_.showLiteral(fixed_text::kPasswordFailure, Buttons::Ok, Icon::Critical);
            return;
        case LinkFailure::Model: messenger_.show(text_id::kModelDiffers, Buttons::Ok, Icon::Exclamation); return;
        case LinkFailure::DataVersion:
            // The version message is built from this program's data version and the version the
            // radio reported, with texts looked up through the messenger.
            messenger_.showComposed(text_id::kVersionRejected,
                                    VersionMessage(kDataVersion, outcome.radio.version, 0,
                                                   [this](int id) { return messenger_.text(id); }),
                                    Buttons::Ok, Icon::Exclamation);
            return;
        case LinkFailure::Band:
            // A set `bandSameFamily` means the user just declined the band question, so no second
            // message follows.
            if (!outcome.bandSameFamily) messenger_.show(text_id::kBandDiffers, Buttons::Ok, Icon::Warning);
            return;
        case LinkFailure::Cancelled:
            // A cancel before any block reached the radio shows nothing.
            if (outcome.radioPartlyWritten) messenger_.show(text_id::kWriteCancelled, Buttons::Ok, Icon::Warning);
            return;
        case LinkFailure::Verify:
            messenger_.showComposed(text_id::kVerifyFailed,
                                    messenger_.text(text_id::kVerifyFailed) + "\r\n\r\n" + verifyDifferenceLines(outcome),
                                    Buttons::Ok, Icon::Critical);
            return;
        case LinkFailure::Declined:
        case LinkFailure::NoAnswer: return;
    }
}

// Example: 20 differences give 16 lines such as "0x0300  " followed by the places of that block,
// joined by CR LF, then a line "(+4)".
std::string verifyDifferenceLines(const LinkOutcome& outcome) {
    std::string lines;
    const auto& differences = outcome.differences;
    for (std::size_t i = 0; i < differences.size() && i < kListedDifferences; ++i) {
        char address[16];
        // `%04X` pads to at least four upper-case hex digits; the buffer leaves room for longer
        // addresses.
        std::snprintf(address, sizeof address, "0x%04X", static_cast<unsigned>(differences[i].address));
        if (!lines.empty()) lines += "\r\n";
        lines += std::string(address) + "  " + imageBlockPlaces(differences[i].address, differences[i].bytes);
    }
    if (differences.size() > kListedDifferences)
        lines += "\r\n(+" + std::to_string(differences.size() - kListedDifferences) + ")";
    return lines;
}

}  // namespace tovel
