/*
 * Keeps channels and scheduled notifications in one mutex-guarded state and writes a JSON line to
 * the outbox for each call. Both send methods go through Schedule, which stores the notification
 * and reports whether its channel is known. Outbox writes and warnings happen outside the state's
 * lock, so the lock covers only the state itself.
 */
#include "kits/notifications/NotificationCenter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "kits/common/Outbox.h"
#include "kits/notifications/NotificationsState.h"

namespace Kits::Notifications {
namespace {

using Json = nlohmann::ordered_json;
using Detail::KitState;
using Detail::State;

Json Call(const char* method) {
    Json line = Json::object();
    line["call"] = method;
    return line;
}

void Record(Json line) {
    Outbox::Write("notifications", std::move(line));
}

// Under the state's lock; answers whether the channel is registered.
bool Schedule(KitState& s, std::int32_t id, const std::string& channelId, Notification notification) {
    // Removing the old entry first keeps at most one scheduled notification per id. The
    // replacement goes to the end of the list, not to the old position.
    std::erase_if(s.scheduled, [id](const Simulator::Scheduled& n) { return n.id == id; });
    s.scheduled.push_back({id, channelId, std::move(notification)});
    // Moves the counter past an explicit id so that later automatic ids don't collide with it:
    // with nextId 3, id 7 makes it 8, while id 2 leaves it at 3. At the int32 maximum it stays
    // put, since adding one would overflow.
    if (id >= s.nextId) s.nextId = id == std::numeric_limits<std::int32_t>::max() ? id : id + 1;
    return std::any_of(s.channels.begin(), s.channels.end(),
                       [&](const NotificationChannel& c) { return c.id == channelId; });
}

void WarnUnregistered(const std::string& channelId) {
    Engine::Debug::LogWarning(fmt::format(
        "Notifications: the channel '{}' is not registered; the notification is scheduled on it all the same.",
        channelId));
}

}  // namespace

void NotificationCenter::RegisterNotificationChannel(NotificationChannel channel) {
    Json line = Call("RegisterNotificationChannel");
    // The JSON must be built before the channel is moved into the state below.
    line["channel"] = channel.ToJson();
    Record(std::move(line));
    KitState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = std::find_if(s.channels.begin(), s.channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // A known id is overwritten in place, so the channel keeps its position in the list.
    if (it == s.channels.end())
        s.channels.push_back(std::move(channel));
    else
        *it = std::move(channel);
}

std::int32_t NotificationCenter::SendNotification(Notification notification, const std::string& channelId) {
    Json line = Call("SendNotification");
    line["channel"] = channelId;
    // Serialised before Schedule takes the notification by move.
    line["notification"] = notification.ToJson();
    std::int32_t id = 0;
    bool registered = false;
    {
        KitState& s = State();
        // Reading nextId and scheduling under one lock stops two threads from being given the same
        // id.
        std::lock_guard lock(s.mutex);
        id = s.nextId;
        registered = Schedule(s, id, channelId, std::move(notification));
    }
    line["answer"] = id;
    // Written after scheduling because the line includes the id that was chosen.
    Record(std::move(line));
    if (!registered) WarnUnregistered(channelId);
    return id;
}

void NotificationCenter::SendNotificationWithExplicitID(Notification notification, const std::string& channelId,
                                                        std::int32_t id) {
    Json line = Call("SendNotificationWithExplicitID");
    line["channel"] = channelId;
    line["notification"] = notification.ToJson();
    line["id"] = id;
    // The id is already known here, so the call is recorded before the state changes.
    Record(std::move(line));
    bool registered = false;
    {
        KitState& s = State();
        std::lock_guard lock(s.mutex);
        registered = Schedule(s, id, channelId, std::move(notification));
    }
    if (!registered) WarnUnregistered(channelId);
}

void NotificationCenter::CancelNotification(std::int32_t id) {
    Json line = Call("CancelNotification");
    line["id"] = id;
    Record(std::move(line));
    KitState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.scheduled, [id](const Simulator::Scheduled& n) { return n.id == id; });
    // Noted even when nothing was scheduled under the id, and repeated cancels add repeated
    // entries.
    s.cancelled.push_back(id);
}

void NotificationCenter::CancelAllNotifications() {
    Record(Call("CancelAllNotifications"));
    KitState& s = State();
    std::lock_guard lock(s.mutex);
    s.scheduled.clear();
    // Counts calls, including those that find nothing scheduled; the individual ids are not added
    // to the cancelled list.
    ++s.cancelAlls;
}

std::optional<NotificationIntent> NotificationCenter::GetLastNotificationIntent() {
    std::optional<NotificationIntent> intent;
    {
        std::lock_guard lock(State().mutex);
        // Copies the intent under the lock, so the JSON can be built after release. The stored
        // intent is not cleared, so a later call can answer it again.
        intent = State().lastIntent;
    }
    Json line = Call("GetLastNotificationIntent");
    if (intent)
        line["answer"] = {{"id", intent->id}, {"channel", intent->channel}, {"notification", intent->notification.ToJson()}};
    else
        line["answer"] = nullptr;
    Record(std::move(line));
    return intent;
}

}  // namespace Kits::Notifications
