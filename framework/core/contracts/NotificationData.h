/*
 * Carries the data of a notification as a copyable value, filled field by field or in one
 * constructor call.
 */
#pragma once

#include <string>
#include <utility>

#include "runtime/DateTime.h"

namespace Modules::General::Abstraction {

// One local notification. The constructor's argument order differs from the field order.
struct NotificationData {
    std::string notificationId;
    std::string notificationTitle;
    std::string notificationText;
    System::DateTime fireDate;
    // Given a value here because the default constructor would otherwise leave it indeterminate.
    int notificationShowCount = 0;
    std::string intentData;

    NotificationData() = default;
    // The text is the second argument and the title the fifth. Both are strings, so a swap
    // compiles unnoticed.
    NotificationData(std::string notificationId, std::string notificationText, System::DateTime fireDate,
                     int notificationShowCount, std::string notificationTitle, std::string intentData)
        : notificationId(std::move(notificationId)),
          notificationTitle(std::move(notificationTitle)),
          notificationText(std::move(notificationText)),
          fireDate(fireDate),
          notificationShowCount(notificationShowCount),
          intentData(std::move(intentData)) {}
};

}  // namespace Modules::General::Abstraction
