#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kits/common/KitStateStore.h"
#include "kits/app_events/AppEventsConfig.h"
#include "kits/app_events/Simulator.h"

// What the app-analytics kit keeps, shared by its calls and its simulator. Internal to the kit.
namespace Kits::AppEvents::Detail {

struct KitValues {
    int activations = 0;
    std::optional<AppEventsConfig> config;
    std::vector<Simulator::Report> events;
    std::vector<std::string> errors;
    std::vector<std::string> sessionCalls;
    int bufferSends = 0;
};
using KitState = LockedKitState<KitValues>;

// Locked by its mutex; emptied by every engine reset.
KitState& State();
void ResetState();

}  // namespace Kits::AppEvents::Detail
