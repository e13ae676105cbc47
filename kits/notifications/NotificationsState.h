#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "kits/common/KitStateStore.h"
#include "kits/notifications/NotificationChannel.h"
#include "kits/notifications/NotificationIntent.h"
#include "kits/notifications/Simulator.h"

// What the local-notification kit keeps, shared by its operations and its simulator. Internal to the kit.
namespace Kits::Notifications::Detail {

struct KitValues {
    std::vector<NotificationChannel> channels;
    std::vector<Simulator::Scheduled> scheduled;
    std::vector<std::int32_t> cancelled;
    int cancelAlls = 0;
    std::int32_t nextId = 1;
    std::optional<NotificationIntent> lastIntent;
};
using KitState = LockedKitState<KitValues>;

// Locked by its mutex.
KitState& State();
void ResetState();

}  // namespace Kits::Notifications::Detail
