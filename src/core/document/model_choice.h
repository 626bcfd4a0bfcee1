#pragma once
// The model dialog's lists and its OK: a different model or band replaces the
// document with a new one for that model and band.
#include <string>
#include <string_view>
#include <vector>

#include "base/prompt.h"
#include "document/session.h"

namespace tovel {

// Model display names offered by the model dialog.
std::vector<std::string> modelChoices();
// Bands offered for a model display name; none for a model we do not know.
std::vector<std::string> bandChoices(std::string_view displayName);

// OK in the model dialog with the chosen model display name and band text.
// When either differs from the session's, asks 9016 (title 9019, OK / Cancel,
// warning icon); on OK the session takes the model family and band, the band
// code goes into modelInfo and the radio-information record, and the caller
// must create a new document (true). Nothing differs, or Cancel: false, the
// session as it was.
bool confirmModelChoice(DocumentSession& session, Messenger& messages, std::string_view displayName,
                        std::string_view bandText);

}  // namespace tovel
