/*
 * Takes the kit's settings: each setter first writes its call to the outbox through Record, then
 * stores the value in the shared state. BidRequest reads the initialized flag from there when it
 * loads, and Simulator reads back the other settings.
 */
#include "kits/prebid/PreBid.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "kits/common/Outbox.h"
#include "kits/common/TailMask.h"
#include "kits/prebid/PreBidState.h"

namespace Kits::PreBid {
namespace {

using Json = nlohmann::ordered_json;
using Detail::State;

void Record(const char* method, const char* key, Json value) {
    Json line = Json::object();
    line["call"] = method;
    line[key] = std::move(value);
    // Runs on every line, but matters just for Initialize, the one call here that passes an
    // "appId" key.
    TailMask::MaskFields(line, {"appId"});
    Outbox::Write("prebid", std::move(line));
}

}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::ExplicitYes:
            return "ExplicitYes";
        case ConsentStatus::ExplicitNo:
            return "ExplicitNo";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

void PreBid::Initialize(const std::string& appId) {
    Record("Initialize", "appId", appId);
    // An empty id leaves the kit not initialized, and it also switches off a kit started earlier.
    State().initialized = !appId.empty();
}

bool PreBid::IsInitialized() { return State().initialized; }

void PreBid::EnableTestMode(bool enabled) {
    Record("EnableTestMode", "enabled", enabled);
    State().testMode = enabled;
}

void PreBid::EnableLogging(bool enabled) {
    Record("EnableLogging", "enabled", enabled);
    State().logging = enabled;
}

void PreBid::SetMediationNetwork(const std::string& network) {
    Record("SetMediationNetwork", "network", network);
    State().network = network;
}

void PreBid::SetConsentStatus(ConsentStatus status) {
    Record("SetConsentStatus", "status", ToString(status));
    State().consent = status;
}

}  // namespace Kits::PreBid
