/*
 * Records the start of ad-revenue reporting and each revenue report, first through Record and then
 * in the shared attribution state. Reports are accepted before the start and marked as such.
 */
#include "kits/attribution/AdRevenue.h"

#include "kits/attribution/AttributionState.h"

namespace Kits::Attribution {

using Detail::Record;
using Detail::State;

void AdRevenue::Start() {
    Record("call", "AdRevenue.Start");
    std::lock_guard lock(State().mutex);
    // A count, not a flag: a second start makes it 2, and IsStarted stays true.
    ++State().adRevenueStarts;
    State().calls.emplace_back("adrevenue.start");
}

bool AdRevenue::IsStarted() {
    std::lock_guard lock(State().mutex);
    return State().adRevenueStarts > 0;
}

void AdRevenue::LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationPlatform,
                             double revenue, const std::string& currency,
                             const std::map<std::string, std::string>& parameters) {
    Record("call", "AdRevenue.LogAdRevenue",
           {{"network", monetizationNetwork},
            {"mediationPlatform", mediationPlatform},
            {"revenue", revenue},
            {"currency", currency},
            {"parameters", parameters}});
    std::lock_guard lock(State().mutex);
    // The last value is true when no start came before this report, judged under the same lock as
    // the push.
    State().revenues.push_back(
        {monetizationNetwork, mediationPlatform, revenue, currency, parameters, State().adRevenueStarts == 0});
}

}  // namespace Kits::Attribution
