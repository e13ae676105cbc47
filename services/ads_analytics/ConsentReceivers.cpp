/*
 * Keeps a table from names to functions through which one consent value reaches the ad and
 * analytics classes. The table is built on first use with entries of its own; Register adds to it
 * or overrides one, and SetUserConsent looks up each requested name and calls what it finds. A
 * receiver must be registered before the value is sent, since nothing is replayed to late ones.
 */
#include "services/ads_analytics/ConsentReceivers.h"

#include <map>
#include <utility>

#include "engine/Debug.h"
#include "services/ads_analytics/AppEventsAPI.h"
#include "services/ads_analytics/AttributionConsent.h"
#include "services/ads_analytics/InsightManager.h"
#include "services/ads_analytics/PreBidServiceImplementor.h"
#include "services/ads_analytics/SocialAPI.h"

namespace Modules::Advertising {
namespace {

std::map<std::string, ConsentReceivers::Receiver, std::less<>>& Receivers() {
    // Allocated once and never freed, so static initialisers elsewhere can use it and it still
    // exists during shutdown. std::less<> lets find take a string_view without building a string.
    static auto* receivers = new std::map<std::string, ConsentReceivers::Receiver, std::less<>>{
        {"PreBidServiceImplementor", [](bool consent) { PreBidServiceImplementor::SetKitConsent(consent); }},
        {"Tarv.AppEventsAPI", [](bool consent) { Tarv::AppEventsAPI::SetUserConsent(consent); }},
        {"Tarv.SocialAPI", [](bool consent) { Tarv::SocialAPI::SetUserConsent(consent); }},
        {"Modules.Insight.InsightManager", [](bool consent) { Modules::Insight::InsightManager::SetUserConsent(consent); }},
        {"Modules.Attribution.AttributionConsent",
         [](bool consent) { Modules::Attribution::AttributionConsent::SetUserConsent(consent); }}};
    return *receivers;
}

}  // namespace

void ConsentReceivers::Register(std::string name, Receiver receiver) { Receivers()[std::move(name)] = std::move(receiver); }

bool ConsentReceivers::Contains(std::string_view name) { return Receivers().find(name) != Receivers().end(); }

std::vector<std::string> ConsentReceivers::Names() {
    std::vector<std::string> names;
    for (const auto& [name, receiver] : Receivers()) names.push_back(name);
    return names;
}

int ConsentReceivers::SetUserConsent(const std::vector<std::string>& names, bool consent) {
    int reached = 0;
    for (const std::string& name : names) {
        auto it = Receivers().find(name);
        // An entry can hold an empty function, which would throw when called, so it is treated
        // like a missing name.
        if (it == Receivers().end() || !it->second) {
            Engine::Debug::LogError("[MediationPrivacyManager] no consent receiver named '" + name +
                                    "'; it does not hear SetUserConsent");
            continue;
        }
        // A name listed twice is called and counted twice.
        it->second(consent);
        ++reached;
    }
    return reached;
}

}  // namespace Modules::Advertising
