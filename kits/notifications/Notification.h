#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"

namespace Kits::Notifications {

// One local notification: what it shows (title, text, the small and large icon resources), when
// it fires, the text handed back to the application when the player opens it, and the options
// left at their zero value unless set (no repetition, no number, not cancelled by a tap, no group).
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    System::DateTime fireTime;
    std::string largeIcon;
    std::string intentData;
    System::TimeSpan repeatInterval;
    std::int32_t number = 0;
    bool shouldAutoCancel = false;
    std::string group;

    // The fire time as ISO 8601 text in UTC.
    nlohmann::ordered_json ToJson() const;
    bool operator==(const Notification& other) const;
};

}  // namespace Kits::Notifications
