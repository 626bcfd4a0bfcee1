/*
 * Supplies the model dialog's single model choice and that model's band, and applies the dialog's
 * OK after a confirmation.
 */
#include "document/model_choice.h"

#include "base/text_ids.h"
#include "document/model.h"

namespace tovel {

std::vector<std::string> modelChoices() { return {ModelDisplayName(kModelFamily)}; }

std::vector<std::string> bandChoices(std::string_view displayName) {
    // The display name is mapped back to a family, and only the program's own family gets its
    // band.
    if (ModelFamily(displayName) == kModelFamily) return {kBandText};
    return {};
}

bool confirmModelChoice(DocumentSession& session, Messenger& messages, std::string_view displayName,
                        std::string_view bandText) {
    // An unchanged choice returns false without asking.
    if (displayName == ModelDisplayName(session.modelFamily) && bandText == session.bandText) return false;
    if (messages.showComposed(text_id::kModelChange, messages.text(text_id::kModelChange), Buttons::OkCancel,
                              Icon::Warning, messages.text(text_id::kModelChangeTitle)) != Answer::Ok)
        return false;
    session.modelFamily = ModelFamily(displayName);
    session.setBand(std::string(bandText));
    // An unknown band text stores code 0 in both records.
    const auto code = static_cast<int16_t>(BandCode(bandText));
    session.working.record.modelInfo.bandCode = code;
    session.radioInfo.bandCode = code;
    return true;
}

}  // namespace tovel
