#pragma once

#include <string>

#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/ObjectMap.h"
#include "kits/mediation/AdInfo.h"

namespace Modules::Advertising {

// What the mediation adapter makes of the kit's ad information: the ad data record of the ad
// events and the ad-revenue record of a paid impression. Main thread only.
class MediationUtils {
public:
    // The application's version text, set by Initialize.
    static inline std::string appVersion;

    static void Initialize();
    // {"network", "creo_id", "revenue" (a double)}.
    static General::Abstraction::ObjectMap ExtractInfo(const Kits::Mediation::AdInfo& info);
    // One JSON object of texts: ad_format, country_code, id, mediation_ad_unit_id, network_name,
    // revenue (invariant culture), third_party_ad_placement_id, app_version, user_segment.
    static std::string GetRevenueInfo(General::Abstraction::AdModule adModule, const Kits::Mediation::AdInfo& info);
};

}  // namespace Modules::Advertising
