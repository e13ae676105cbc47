#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Kits::Notifications {

// A channel notifications are posted on, as the system settings show it. Importance: 0 none,
// 2 low, 3 default, 4 high. Every switch is off unless set.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::int32_t importance = 0;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::int32_t lockScreenVisibility = 0;

    nlohmann::ordered_json ToJson() const;
    bool operator==(const NotificationChannel&) const = default;
};

}  // namespace Kits::Notifications
