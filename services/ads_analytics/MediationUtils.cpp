/*
 * Turns the kit's ad info into two shapes: a small record sent with ad events, and a JSON text
 * sent with revenue notifications. Initialize has to run before GetRevenueInfo, because the
 * application version it stores goes into that text.
 */
#include "services/ads_analytics/MediationUtils.h"

#include "engine/app/Application.h"
#include "framework/core/json/Json.h"
#include "kits/mediation/MediationSdk.h"
#include "runtime/Number.h"

namespace Modules::Advertising {

void MediationUtils::Initialize() { appVersion = Engine::Application::Version(); }

General::Abstraction::ObjectMap MediationUtils::ExtractInfo(const Kits::Mediation::AdInfo& info) {
    General::Abstraction::ObjectMap record = General::Abstraction::ObjectMap::object();
    record["network"] = info.networkName;
    record["creo_id"] = info.creativeIdentifier;
    // Stays a number here, whereas GetRevenueInfo writes the revenue as text.
    record["revenue"] = info.revenue;
    return record;
}

std::string MediationUtils::GetRevenueInfo(General::Abstraction::AdModule adModule,
                                           const Kits::Mediation::AdInfo& info) {
    using Jotter::JsonValue;
    // Mixes three sources: the ad info of the paid impression, the stored application version, and
    // the country code and user segment, which are asked of the kit on each call.
    Jotter::JsonObject record;
    record.Append("ad_format", JsonValue(std::string(General::Abstraction::ToString(adModule))));
    record.Append("country_code", JsonValue(Kits::Mediation::MediationSdk::CountryCode()));
    record.Append("id", JsonValue(info.creativeIdentifier));
    record.Append("mediation_ad_unit_id", JsonValue(info.adUnitIdentifier));
    record.Append("network_name", JsonValue(info.networkName));
    record.Append("revenue", JsonValue(System::Number::ToString(info.revenue)));
    record.Append("third_party_ad_placement_id", JsonValue(info.networkPlacement));
    record.Append("app_version", JsonValue(appVersion));
    record.Append("user_segment", JsonValue(Kits::Mediation::MediationSdk::SharedUserSegmentName()));
    return Jotter::Json::Serialize(record);
}

}  // namespace Modules::Advertising
