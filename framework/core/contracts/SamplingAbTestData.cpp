/*
 * Builds the default list of event names that sampling may drop and gives it to each newly
 * constructed settings object. The list begins with the fixed progress names, followed by one run
 * of ad event names per network, made by joining prefix and suffix. A network's position among the
 * prefixes decides which suffixes it leaves out.
 */
#include "framework/core/contracts/SamplingAbTestData.h"

#include "framework/core/datastate/RequiredAbData.h"

namespace Modules::General::Abstraction {

namespace {

const char* const progressEvents[] = {
    "level_finish",        "sublevel_finish",     "level_start",       "sublevel_start",
    "matches_count_1",     "matches_count_3",     "matches_count_7",   "matches_count_15",
    "matches_count_30",    "sessions_count_3",    "matches_count_60",  "matches_count_80",
    "matches_count_100",   "sessions_count_10",   "sessions_count_15", "sessions_count_20",
    "sessions_count_30",   "chests9_finish",      "chest_finish",      "lottery_finish",
    "upgrade_purchased",   "collection_open_by_button", "collection_item_selected", "piggy_bank_finish",
};

// Per network, in order; the reward names are written as "attr_<prefix>_..." instead.
const char* const adSuffixes[] = {
    "interstitial_availability_check", "interstitial_request", "interstitial_answer", "video_request",
    "video_answer", "interstitial_show", "video_show", "video_availability_check", "interstitial_click",
    "video_click", "banner_availability_check", "banner_show", "banner_click",
    "@video_reward_placement_show", "@video_reward",
    "interstitial_try_show", "interstitial_close", "video_try_show", "video_close",
    "interstitial_expire", "video_expire",
};

// Tests the ending alone, so it covers both the interstitial and the video name.
bool IsTryShow(const std::string& suffix) { return suffix.ends_with("_try_show"); }
bool IsExpire(const std::string& suffix) { return suffix.ends_with("_expire"); }

}  // namespace

// The order matters: DefaultDropEvents leaves out suffixes by index, so a prefix inserted in front
// would shift the exclusions of those behind it.
const std::vector<std::string>& SamplingAbTestData::AdNetworkPrefixes() {
    static const std::vector<std::string> prefixes{"mediation", "bidder", "crosspromo"};
    return prefixes;
}

std::vector<std::string> SamplingAbTestData::DefaultDropEvents() {
    // The full result has 81 names: 24 for progress, then 21, 19 and 17 for the three networks.
    std::vector<std::string> names(std::begin(progressEvents), std::end(progressEvents));
    const auto& prefixes = AdNetworkPrefixes();
    for (std::size_t network = 0; network < prefixes.size(); ++network) {
        const std::string& prefix = prefixes[network];
        for (const char* raw : adSuffixes) {
            std::string suffix = raw;
            if (network >= 1 && IsExpire(suffix)) continue;    // the second and third lack the expire names
            if (network >= 2 && IsTryShow(suffix)) continue;   // the third also lacks the try_show names
            // The "@" only marks a reward name and is cut off. With prefix "mediation",
            // "@video_reward" becomes "attr_mediation_video_reward", while "video_show" becomes
            // "mediation_video_show".
            if (suffix.front() == '@') {
                names.push_back("attr_" + prefix + "_" + suffix.substr(1));
            } else {
                names.push_back(prefix + "_" + suffix);
            }
        }
    }
    return names;
}

// Each object owns its copy of the list, so replacing it in one leaves the others alone.
SamplingAbTestData::SamplingAbTestData() : samplingDropEvents_(DefaultDropEvents()) {}

}  // namespace Modules::General::Abstraction

CREAMLINE_TYPE(Modules::General::Abstraction::SamplingAbTestData, "Modules.General.Abstraction.SamplingAbTestData") {
    b.Implements<Modules::General::Abstraction::IAbTestData>().Constructor<>().Declare(Modules::General::RequiredAbData{});
}
