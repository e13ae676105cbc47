#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/common/KitStateStore.h"
#include "kits/attribution/AttributionReceiver.h"
#include "kits/attribution/Simulator.h"

// What the attribution kit keeps, shared by its calls and its simulator. Internal to the kit.
namespace Kits::Attribution::Detail {

struct KitValues {
    int inits = 0;
    std::string devKey;
    std::string appId;
    AttributionReceiver receiver;
    int starts = 0;
    int adRevenueStarts = 0;
    std::vector<std::string> calls;
    std::vector<Simulator::InAppEvent> inAppEvents;
    std::vector<Simulator::Revenue> revenues;
};
using KitState = LockedKitState<KitValues>;

// Locked by its mutex; emptied by every engine reset.
KitState& State();
void ResetState();
// A line of the outbox "attribution" with "call" (or another first key) and the fields.
void Record(const char* key, const char* name, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

}  // namespace Kits::Attribution::Detail
