/*
 * Checks the radio's reported model, version and, for a write, band against the document, and
 * returns the first mismatch as a verdict.
 */
#include "link/radio_check.h"

#include "base/text.h"

namespace tovel {

RadioVerdict checkRadio(const RadioFacts& radio, std::string_view modelFamily, int bandCode,
                        bool writing, const VersionRules& rules) {
    const bool sameModel = radio.model == TrimFixStr(modelFamily);
    const bool sameBand = !writing || radio.band == bandCode;
    const bool versionAccepted = rules.IsCompatibleVersion(kDataVersion, radio.version);
    if (sameModel && sameBand && versionAccepted) return RadioVerdict::Accepted;
    // The model is tested before the version, and the band is reported only once both of these
    // pass.
    if (!sameModel) return RadioVerdict::ModelDiffers;
    if (!versionAccepted) return RadioVerdict::VersionRejected;
    return SameBandFamily(bandCode, radio.band) ? RadioVerdict::BandSameFamily : RadioVerdict::BandDiffers;
}

}  // namespace tovel
