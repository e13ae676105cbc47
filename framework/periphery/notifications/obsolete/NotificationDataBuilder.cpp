/*
 * Gathers the fields in one record held by value and hands out copies of it. Setters move their
 * argument in without checking it, so they can be called in any order and a later call overwrites
 * an earlier one; the required texts are checked only in Build.
 */
#include "framework/periphery/notifications/obsolete/NotificationDataBuilder.h"

#include <utility>

#include "runtime/Exceptions.h"

namespace Modules::Notification::Obsolete {

NotificationDataBuilder::NotificationDataBuilder() {
    // Replaces the record's own default of 0.
    data_.DaysRepeat = 1;
}

NotificationDataBuilder& NotificationDataBuilder::SetKey(std::optional<std::string> key) {
    data_.Key = std::move(key);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetId(std::optional<std::string> id) {
    data_.Id = std::move(id);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetTitle(std::optional<std::string> title) {
    data_.Title = std::move(title);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetDescription(std::optional<std::string> description) {
    data_.Description = std::move(description);
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetFireDate(System::DateTime fireDate) {
    data_.FireDate = fireDate;
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetDaysRepeat(std::int32_t daysRepeat) {
    data_.DaysRepeat = daysRepeat;
    return *this;
}

NotificationDataBuilder& NotificationDataBuilder::SetCustomViewFactoryClassName(std::optional<std::string> className) {
    data_.CustomViewFactoryClassName = std::move(className);
    return *this;
}

NotificationData NotificationDataBuilder::Build() const {
    // The first missing text ends the check: with Id and Title both none, only "Id" is reported.
    // Description and CustomViewFactoryClassName may stay none.
    if (!data_.Key) throw System::ArgumentNullException("Key");
    if (!data_.Id) throw System::ArgumentNullException("Id");
    if (!data_.Title) throw System::ArgumentNullException("Title");
    // The builder keeps its values, so it can be altered and built again without touching records
    // already handed out.
    return data_;
}

}  // namespace Modules::Notification::Obsolete
