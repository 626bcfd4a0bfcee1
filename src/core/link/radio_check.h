#pragma once
// Whether the radio on the line may take or give this document: same model,
// a data version the program accepts, and (for a write) the same band.
#include <string_view>

#include "document/model.h"

namespace tovel {

enum class RadioVerdict {
    Accepted,
    ModelDiffers,      // message 9012
    VersionRejected,   // the version message
    BandSameFamily,    // message 9014 asks whether to go on
    BandDiffers,       // message 9030
};

struct RadioFacts {
    std::string_view model;    // from the identification, trimmed
    int band = 0;
    std::string_view version;  // four characters
};

// modelFamily and bandCode describe the document; the band only counts for a write.
RadioVerdict checkRadio(const RadioFacts& radio, std::string_view modelFamily, int bandCode,
                        bool writing, const VersionRules& rules);

}  // namespace tovel
