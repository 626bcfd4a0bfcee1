/*
 * Builds each country plan once, on its first call, as a function-local static: planTexts asks a
 * channel-to-hertz function for channels 1..40 and turns each value into MHz text with mhzTextOf.
 */
#include "channel_plans.h"

namespace tovel::templates {

namespace {

// Channel 1..40 in kHz. The plan is not a plain raster: 3 -> 4, 7 -> 8,
// 11 -> 12, 15 -> 16 and 19 -> 20 skip 10 kHz, and channel 23 (27.255) lies
// above channels 24 and 25 (27.235, 27.245).
constexpr std::array<long, kPlanChannels> kEuropeanKhz{
    26965, 26975, 26985, 27005, 27015, 27025, 27035, 27055, 27065, 27075,
    27085, 27105, 27115, 27125, 27135, 27155, 27165, 27175, 27185, 27205,
    27215, 27225, 27255, 27235, 27245, 27265, 27275, 27285, 27295, 27305,
    27315, 27325, 27335, 27345, 27355, 27365, 27375, 27385, 27395, 27405};

constexpr long kUkFirstHz = 27'601'250;
constexpr long kUkStepHz = 10'000;
constexpr long kPolishShiftHz = -5'000;

// MHz with at least three decimals: "26.965" for 26965000 Hz, "27.60125" for 27601250 Hz.
std::string mhzTextOf(long hertz) {
    // Adding 1,000,000 before dropping the first digit keeps leading zeros: 27005000 Hz gives
    // 5000, then "1005000", "005000", trimmed to "005", so "27.005".
    std::string fraction = std::to_string(hertz % 1'000'000 + 1'000'000).substr(1);  // six digits
    while (fraction.size() > 3 && fraction.back() == '0') fraction.pop_back();
    return std::to_string(hertz / 1'000'000) + "." + fraction;
}

template <class HertzOfChannel>
std::array<std::string, kPlanChannels> planTexts(HertzOfChannel hertzOf) {
    std::array<std::string, kPlanChannels> texts;
    for (int k = 1; k <= kPlanChannels; ++k) texts[k - 1] = mhzTextOf(hertzOf(k));
    return texts;
}

// Channel 23 reads index 22, 27255 kHz, so 27255000 Hz.
long europeanHz(int channel) { return kEuropeanKhz[channel - 1] * 1000; }

}  // namespace

const ChannelPlan& europeanPlan() {
    static const ChannelPlan plan{0, "E", 1, planTexts(europeanHz)};
    return plan;
}

const ChannelPlan& ukPlan() {
    // Channel 40: 27601250 + 39 x 10000 = 27991250 Hz, "27.99125".
    static const ChannelPlan plan{1, "UK", 1, planTexts([](int k) { return kUkFirstHz + kUkStepHz * (k - 1); })};
    return plan;
}

const ChannelPlan& polishPlan() {
    // Channel 1: 26965000 - 5000 = 26960000 Hz, "26.960".
    static const ChannelPlan plan{2, "PL", 0, planTexts([](int k) { return europeanHz(k) + kPolishShiftHz; })};
    return plan;
}

}  // namespace tovel::templates
