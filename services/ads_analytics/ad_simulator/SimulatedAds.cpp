/*
 * Keeps one process-wide atomic switch behind a function-local static, which exists from its first
 * use and starts false.
 */
#include "services/ads_analytics/ad_simulator/SimulatedAds.h"

#include <atomic>

namespace Modules::Advertising {

namespace {
std::atomic<bool>& Flag() {
    static std::atomic<bool> flag{false};
    return flag;
}
}  // namespace

bool SimulatedAds::Enabled() { return Flag().load(); }
void SimulatedAds::Enable(bool enabled) { Flag().store(enabled); }

}  // namespace Modules::Advertising
