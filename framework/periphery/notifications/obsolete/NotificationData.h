#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/DateTime.h"

namespace Modules::Notification::Obsolete {

// The older notification record, built by NotificationDataBuilder; nothing schedules it any more.
// Texts may be none.
struct NotificationData {
    std::optional<std::string> Key;
    std::optional<std::string> Id;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    System::DateTime FireDate;
    std::int32_t DaysRepeat = 0;
    std::optional<std::string> CustomViewFactoryClassName;

    bool operator==(const NotificationData&) const = default;
};

}  // namespace Modules::Notification::Obsolete
