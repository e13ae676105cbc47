/*
 * Drives the notification API and then checks its effects in two places: the simulator's lists of
 * channels, schedules and cancellations, and the outbox, where calls are kept as JSON lines. The
 * fixture registers channel "main" before the test body runs, so that registration is already the
 * first outbox line. Ids, channels, schedules and the last intent are state shared across calls,
 * so the expected ids depend on the order of sends within a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Player.h"
#include "kits/common/Outbox.h"
#include "kits/notifications/NotificationCenter.h"
#include "kits/notifications/Simulator.h"
#include "runtime/DateTime.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::Notifications;
using Json = nlohmann::ordered_json;

Notification Reminder(const std::string& title) {
    Notification n;
    n.title = title;
    n.text = "Your cakes are waiting";
    n.smallIcon = "icon_s";
    n.largeIcon = "icon_l";
    n.fireTime = System::DateTime(2024, 1, 2, 9, 30, 0, System::DateTimeKind::Utc);
    n.intentData = "open:shop";
    return n;
}

// Keeps the order in which the simulator lists the notifications, so comparisons with it check
// order as well as content.
std::vector<std::int32_t> ScheduledIds() {
    std::vector<std::int32_t> ids;
    for (const auto& s : Simulator::ScheduledNotifications()) ids.push_back(s.id);
    return ids;
}

class NotificationCenterTest : public Testing::DataFolderFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, so the registration below lands in the state prepared for
        // this test.
        DataFolderFixture::SetUp();
        NotificationChannel channel;
        channel.id = "main";
        channel.name = "Main";
        channel.importance = 3;
        NotificationCenter::RegisterNotificationChannel(channel);
    }
};

TEST_F(NotificationCenterTest, NotificationsGetIdsFromOneUpAndAnExplicitIdReplacesItsNotification) {
    EXPECT_EQ(NotificationCenter::SendNotification(Reminder("a"), "main"), 1);
    EXPECT_EQ(NotificationCenter::SendNotification(Reminder("b"), "main"), 2);
    NotificationCenter::SendNotificationWithExplicitID(Reminder("c"), "main", 10);
    // Reusing id 10 replaces the pending notification, so the list still has three entries and the
    // last carries the new title.
    NotificationCenter::SendNotificationWithExplicitID(Reminder("c again"), "main", 10);
    EXPECT_EQ(ScheduledIds(), (std::vector<std::int32_t>{1, 2, 10}));
    EXPECT_EQ(Simulator::ScheduledNotifications().back().notification.title, "c again");
    // The automatic id moves past explicit ones: after 1, 2 and an explicit 10 the next is 11, not
    // 3.
    EXPECT_EQ(NotificationCenter::SendNotification(Reminder("d"), "main"), 11) << "past the explicit ids";

    NotificationCenter::CancelNotification(2);
    // Nothing is scheduled under 99. The schedule is unaffected, yet the request is still
    // recorded, so the cancelled list reads 2, 99.
    NotificationCenter::CancelNotification(99);
    EXPECT_EQ(ScheduledIds(), (std::vector<std::int32_t>{1, 10, 11}));
    EXPECT_EQ(Simulator::Cancelled(), (std::vector<std::int32_t>{2, 99}));
    NotificationCenter::CancelAllNotifications();
    EXPECT_TRUE(Simulator::ScheduledNotifications().empty());
    EXPECT_EQ(Simulator::CancelAllCount(), 1);
}

TEST_F(NotificationCenterTest, ANotificationOnAChannelNotRegisteredIsKeptWithAWarning) {
    // The unknown channel does not block the send: an id is given and the notification is
    // scheduled under the channel name as passed.
    EXPECT_EQ(NotificationCenter::SendNotification(Reminder("a"), "elsewhere"), 1);
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "'elsewhere' is not registered"));
    EXPECT_EQ(Simulator::ScheduledNotifications().at(0).channel, "elsewhere");
}

TEST_F(NotificationCenterTest, EveryCallIsAnOutboxLineWithTheRecordsAsSent) {
    NotificationCenter::SendNotification(Reminder("a"), "main");
    EXPECT_EQ(NotificationCenter::GetLastNotificationIntent(), std::nullopt);
    const NotificationIntent intent{4, "main", Reminder("opened")};
    Simulator::SetLastIntent(intent);
    EXPECT_EQ(NotificationCenter::GetLastNotificationIntent(), intent);

    const std::vector<Json> lines = Kits::Outbox::Lines("notifications");
    // The four lines are the registration from SetUp, the send and the two intent queries. Setting
    // the intent through the simulator adds no line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "RegisterNotificationChannel");
    EXPECT_EQ(lines[0]["channel"]["importance"], 3);
    EXPECT_EQ(lines[0]["channel"]["enableVibration"], false);
    EXPECT_EQ(lines[1]["call"], "SendNotification");
    EXPECT_EQ(lines[1]["answer"], 1);
    EXPECT_EQ(lines[1]["notification"]["fireTime"], "2024-01-02T09:30:00.0000000Z");
    EXPECT_EQ(lines[1]["notification"]["intentData"], "open:shop");
    // The first query ran before an intent was set, so its empty optional is written as a JSON
    // null; the second holds the intent with id 4.
    EXPECT_TRUE(lines[2]["answer"].is_null());
    EXPECT_EQ(lines[3]["answer"]["id"], 4);
    EXPECT_TRUE(std::filesystem::exists(Kits::Outbox::File("notifications")));
}

TEST_F(NotificationCenterTest, AResetEmptiesThePackage) {
    NotificationCenter::SendNotification(Reminder("a"), "main");
    Simulator::SetLastIntent(NotificationIntent{1, "main", Reminder("a")});
    // The reset also drops the channel registered in SetUp and the id counter, so the send below
    // gets id 1 again although "main" is no longer registered.
    Engine::Player::Reset();
    EXPECT_TRUE(Simulator::Channels().empty());
    EXPECT_TRUE(Simulator::ScheduledNotifications().empty());
    EXPECT_EQ(NotificationCenter::GetLastNotificationIntent(), std::nullopt);
    EXPECT_EQ(NotificationCenter::SendNotification(Reminder("b"), "main"), 1);
}

}  // namespace
