#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "kits/common/KitStateStore.h"
#include "kits/social/Simulator.h"
#include "kits/social/SocialInitOptions.h"

// What the social-network kit keeps, shared by its calls and its simulator. Internal to the kit.
namespace Kits::Social::Detail {

struct KitValues {
    bool initialized = false;
    bool holdInit = false;
    int inits = 0;
    std::optional<SocialInitOptions> options;
    std::vector<std::function<void()>> pending;
    int activations = 0;
    std::vector<Simulator::AppEvent> appEvents;
    std::vector<Simulator::Purchase> purchases;
};
using KitState = LockedKitState<KitValues>;

// Locked by its mutex; emptied by every engine reset.
KitState& State();
void ResetState();
// Marks the kit started and runs the waiting completions, outside the lock.
void FinishInit();

}  // namespace Kits::Social::Detail
