#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/periphery/notifications/obsolete/NotificationData.h"
#include "runtime/DateTime.h"

namespace Modules::Notification::Obsolete {

// The older record's fluent builder: made with DaysRepeat 1 and every text none; each setter
// answers the builder. Build answers a copy, and fails with ArgumentNullException naming "Key",
// else "Id", else "Title" when that text is none (empty texts pass).
class NotificationDataBuilder {
public:
    NotificationDataBuilder();

    NotificationDataBuilder& SetKey(std::optional<std::string> key);
    NotificationDataBuilder& SetId(std::optional<std::string> id);
    NotificationDataBuilder& SetTitle(std::optional<std::string> title);
    NotificationDataBuilder& SetDescription(std::optional<std::string> description);
    NotificationDataBuilder& SetFireDate(System::DateTime fireDate);
    NotificationDataBuilder& SetDaysRepeat(std::int32_t daysRepeat);
    NotificationDataBuilder& SetCustomViewFactoryClassName(std::optional<std::string> className);

    NotificationData Build() const;

private:
    NotificationData data_;
};

}  // namespace Modules::Notification::Obsolete
