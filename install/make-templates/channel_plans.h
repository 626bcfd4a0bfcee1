#pragma once
// The country plans that groups 0, 1 and 2 of every new document hold: the
// radio keeps the receive frequencies of channels 1..120 fixed, so these plans
// are what a user gets there.
#include <array>
#include <string>
#include <string_view>

namespace tovel::templates {

inline constexpr int kPlanChannels = 40;

struct ChannelPlan {
    int group = 0;                 // 0 "E", 1 "UK", 2 "PL"
    std::string_view name;         // the group name the defaults give it
    int modulation = 0;            // 0 AM, 1 FM: the mode the plan is normally used in
    std::array<std::string, kPlanChannels> frequencies;  // MHz text, channel 1..40
};

// Group 0 "E": the 40-channel CEPT plan (the same list as the US FCC plan),
// 26.965..27.405 MHz in its usual channel order.
const ChannelPlan& europeanPlan();
// Group 1 "UK": the UK 27/81 plan, 27.60125 MHz upwards in 10 kHz steps.
const ChannelPlan& ukPlan();
// Group 2 "PL": the European plan 5 kHz lower, as used in Poland.
const ChannelPlan& polishPlan();

}  // namespace tovel::templates
