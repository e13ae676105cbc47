#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "kits/notifications/NotificationChannel.h"
#include "kits/notifications/NotificationIntent.h"
#include "kits/notifications/Simulator.h"

// What the local-notification kit keeps, shared by its operations and its simulator. Internal to the kit.
namespace Kits::Notifications::Detail {

struct KitState {
    std::mutex mutex;
    std::vector<NotificationChannel> channels;
    std::vector<Simulator::Scheduled> scheduled;
    std::vector<std::int32_t> cancelled;
    int cancelAlls = 0;
    std::int32_t nextId = 1;
    std::optional<NotificationIntent> lastIntent;
};

// Locked by its mutex.
KitState& State();
void ResetState();

}  // namespace Kits::Notifications::Detail
