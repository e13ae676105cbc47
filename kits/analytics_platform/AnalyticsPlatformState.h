#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kits/common/KitStateStore.h"
#include "kits/analytics_platform/Simulator.h"

// What the analytics-platform kit keeps, shared by its calls and its simulator. Internal to the kit.
namespace Kits::AnalyticsPlatform::Detail {

struct KitValues {
    DependencyStatus status = DependencyStatus::Available;
    int checks = 0;
    bool defaultApp = false;
    bool logLevelDebug = false;
    std::optional<bool> collection;
    std::vector<Simulator::Event> events;
    std::map<std::string, std::string> userProperties;
    std::optional<std::string> userId;
    std::vector<std::string> screenViews;
    std::map<std::string, std::string> crashKeys;
    std::optional<std::string> crashUserId;
    std::vector<std::string> crashExceptions;
};
using KitState = LockedKitState<KitValues>;

// Locked by its mutex; emptied by every engine reset.
KitState& State();
void ResetState();

}  // namespace Kits::AnalyticsPlatform::Detail
