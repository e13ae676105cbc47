/*
 * Getters and SetLastIntent take the kit's mutex for one read or write, while Reset goes to
 * ResetState without locking here. Lists come back as copies made before the guard lets go, so a
 * caller can walk them while other threads change the kit.
 */
#include "kits/notifications/Simulator.h"

#include <utility>

#include "kits/notifications/NotificationsState.h"

namespace Kits::Notifications {

using Detail::State;

std::vector<NotificationChannel> Simulator::Channels() {
    std::lock_guard lock(State().mutex);
    return State().channels;
}

std::vector<Simulator::Scheduled> Simulator::ScheduledNotifications() {
    std::lock_guard lock(State().mutex);
    return State().scheduled;
}

std::vector<std::int32_t> Simulator::Cancelled() {
    std::lock_guard lock(State().mutex);
    return State().cancelled;
}

int Simulator::CancelAllCount() {
    std::lock_guard lock(State().mutex);
    return State().cancelAlls;
}

void Simulator::SetLastIntent(std::optional<NotificationIntent> intent) {
    std::lock_guard lock(State().mutex);
    State().lastIntent = std::move(intent);
}

void Simulator::Reset() {
    Detail::ResetState();
}

}  // namespace Kits::Notifications
