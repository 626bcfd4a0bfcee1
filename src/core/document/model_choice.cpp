#include "document/model_choice.h"

#include "document/model.h"

namespace tovel {

std::vector<std::string> modelChoices() { return {ModelDisplayName(kModelFamily)}; }

std::vector<std::string> bandChoices(std::string_view displayName) {
    if (ModelFamily(displayName) == kModelFamily) return {kBandText};
    return {};
}

bool confirmModelChoice(DocumentSession& session, Messenger& messages, std::string_view displayName,
                        std::string_view bandText) {
    if (displayName == ModelDisplayName(session.modelFamily) && bandText == session.bandText) return false;
    if (messages.showComposed(kMsgModelChange, messages.text(kMsgModelChange), Buttons::OkCancel,
                              Icon::Warning, messages.text(kMsgModelChangeTitle)) != Answer::Ok)
        return false;
    session.modelFamily = ModelFamily(displayName);
    session.setBand(std::string(bandText));
    const auto code = static_cast<int16_t>(BandCode(bandText));
    session.working.record.modelInfo.bandCode = code;
    session.radioInfo.bandCode = code;
    return true;
}

}  // namespace tovel
