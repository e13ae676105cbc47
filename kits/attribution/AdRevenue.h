#pragma once

#include <map>
#include <string>

namespace Kits::Attribution {

// The attribution kit's ad-revenue module: started once, then one report per paid impression
// (network, mediation platform, revenue as a double, currency, further parameters). A report
// before the start is kept and marked so. Lines of the outbox "attribution". Safe from any thread.
class AdRevenue {
public:
    // The identifier of the ad-mediation kit this game uses.
    static constexpr const char* kMediationPlatform = "qx_mediation";

    static void Start();
    static bool IsStarted();
    static void LogAdRevenue(const std::string& monetizationNetwork, const std::string& mediationPlatform,
                             double revenue, const std::string& currency,
                             const std::map<std::string, std::string>& parameters);
};

}  // namespace Kits::Attribution
