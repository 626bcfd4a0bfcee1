#include "template_document.h"

#include "base/text.h"
#include "channel_plans.h"
#include "document/channel_table.h"
#include "document/defaults.h"
#include "document/model.h"

namespace tovel::templates {

namespace {

inline constexpr int kVfoChannel = 521;
inline constexpr int16_t kEmergencyChannels[2] = {9, 19};  // the CB calling and emergency channels

std::string addPlan(Document& document, const ChannelPlan& plan, const BandLimits& band) {
    DocumentRecord& record = document.record;
    if (record.groupNames[plan.group].trimmed() != plan.name)
        return "group " + std::to_string(plan.group) + " is named \"" + record.groupNames[plan.group].trimmed() +
               "\", not \"" + std::string(plan.name) + "\"";
    for (int k = 1; k <= kPlanChannels; ++k) {
        const std::string_view mhzText = plan.frequencies[k - 1];
        const auto mhz = parseNumber(mhzText);
        if (!mhz || *mhz < band.lower || *mhz > band.upper)
            return "channel " + std::to_string(k) + " of plan " + std::string(plan.name) + " (" +
                   std::string(mhzText) + " MHz) lies outside the band";
        // The record is written directly, not through the editing entry point:
        // that one snaps a typed frequency onto the 5 kHz raster outside groups
        // 6 and 13, which would turn the UK plan's 27.60125 MHz into 27.600 MHz.
        // The radio image keeps the ...125 frequencies exactly.
        const int number = GroupBase(plan.group) + k;
        if (!NewChannel(document, number, mhzText, band))
            return "channel " + std::to_string(number) + " cannot be added";
        ChannelRecord& channel = document.slots[channelsInUse(document) - 1];
        channel.modulation = static_cast<int16_t>(plan.modulation);
        channel.amPower4wAllowed = 1;
        channel.fmPower4wAllowed = 1;
    }
    for (int i = 0; i < 2; ++i) {
        record.optFeatures.emergencyChannels[plan.group][i] = kEmergencyChannels[i];
        record.optFeatures.emergencyModes[plan.group][i] = static_cast<int16_t>(plan.modulation);
    }
    return {};
}

}  // namespace

std::string fillTemplateDocument(DocumentSession& session) {
    // A fixed date: the radio-information record is not part of a document
    // file, and the templates come out byte for byte the same on every build.
    applyDefaults(session, CivilDate{2000, 1, 1});
    Document& document = session.working;
    document.record.dataVersion = kDataVersion;

    const auto vfoPosition = FindChannel(document, kVfoChannel);
    if (!vfoPosition) return "the defaults made no VFO channel";
    const ChannelRecord vfo = document.slots[*vfoPosition];

    document.record.channelCount = 0;
    for (const ChannelPlan* plan : {&europeanPlan(), &ukPlan(), &polishPlan()})
        if (std::string why = addPlan(document, *plan, session.band); !why.empty()) return why;
    document.slots[channelsInUse(document)] = vfo;
    ++document.record.channelCount;
    return {};
}

}  // namespace tovel::templates
