/*
 * Checks the notification manager against a simulator of the platform package and an outbox that
 * records the calls made to it. The tests schedule, replace, cancel and query, then read back the
 * channels, scheduled entries, cancelled ids and last intent. Ids travel as text: a whole number
 * becomes the platform id, while other text lets the package choose one. Icon names come from a
 * cached settings asset, so the fixture resets that cache and the resources around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "framework/periphery/notifications/EngineNotificationManager.h"
#include "framework/periphery/notifications/EngineNotificationSettings.h"
#include "kits/common/Outbox.h"
#include "kits/notifications/Simulator.h"
#include "runtime/DateTime.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using Kits::Notifications::Simulator;
using Modules::Notification::EngineNotificationManager;
using Modules::Notification::EngineNotificationSettings;

// One fixed UTC moment, so whole notification records can be compared for equality.
const System::DateTime kFire(2024, 3, 4, 18, 0, 0, System::DateTimeKind::Utc);

std::vector<std::int32_t> ScheduledIds() {
    std::vector<std::int32_t> ids;
    for (const auto& s : Simulator::ScheduledNotifications()) ids.push_back(s.id);
    return ids;
}

class EngineNotificationManagerTest : public Testing::DataFolderFixture {
protected:
    // The base is set up first here and torn down last below, so the resets happen while the data
    // folder is in place. Both stores are static and outlive a test; without the resets, an icon
    // name changed in one test would show up in the next.
    void SetUp() override {
        DataFolderFixture::SetUp();
        EngineNotificationSettings::ResetCache();
        Engine::Resources::Reset();
    }
    // Resetting again afterwards keeps an asset added here from reaching tests of other fixtures
    // in the same process.
    void TearDown() override {
        EngineNotificationSettings::ResetCache();
        Engine::Resources::Reset();
        DataFolderFixture::TearDown();
    }
};

// A second Initialize replaces the channel under its id and does not add another. The callback
// runs before Initialize returns, so the counter can be read right after.
TEST_F(EngineNotificationManagerTest, InitializeRegistersTheOneChannelThenCallsBack) {
    int called = 0;
    EngineNotificationManager::Initialize(System::Action<>([&] {
        // Checked inside the callback, because afterwards nobody could tell whether the channel or
        // the callback came first.
        EXPECT_EQ(Simulator::Channels().size(), 1u) << "registered first";
        ++called;
    }));
    EXPECT_EQ(called, 1);
    // An empty action is accepted, so a caller need not supply a callback.
    EngineNotificationManager::Initialize(System::Action<>());
    const auto channels = Simulator::Channels();
    ASSERT_EQ(channels.size(), 1u) << "registered again under its id";
    Kits::Notifications::NotificationChannel expected;
    expected.id = "default_channel";
    expected.name = "Application Notifications";
    expected.description = "All application android notifications";
    expected.importance = 3;
    // Comparing the whole record catches an option switched on beyond the four fields set above.
    EXPECT_EQ(channels[0], expected) << "every other option off";
}

TEST_F(EngineNotificationManagerTest, ANotificationCarriesTheSettingsIconsAndAnswersItsIdAsText) {
    EngineNotificationManager::Initialize(System::Action<>());
    // An empty id lets the package number the notification: 1 for the first, then 2.
    EXPECT_EQ(EngineNotificationManager::ScheduleLocalNotification("", "Cakes", "Come back", kFire, "open:shop"), "1");
    EXPECT_EQ(EngineNotificationManager::ScheduleLocalNotification("daily", "Cakes", "Again", kFire, ""), "2")
        << "an id that is not a number leaves the choice to the package";
    const auto scheduled = Simulator::ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].channel, "default_channel");
    Kits::Notifications::Notification expected;
    expected.title = "Cakes";
    expected.text = "Come back";
    expected.smallIcon = "app_icon_small";
    expected.largeIcon = "app_icon_large";
    expected.fireTime = kFire;
    expected.intentData = "open:shop";
    EXPECT_EQ(scheduled[0].notification, expected) << "every other option at its zero value";

    // An authored asset's icons are the ones used.
    auto settings = std::make_shared<EngineNotificationSettings>();
    settings->smallIconName = "small_2";
    // The schedules above have already read the settings, so the cached instance has to go before
    // the added asset can take effect.
    EngineNotificationSettings::ResetCache();
    Engine::Resources::Add("EngineNotificationSettings", settings);
    EngineNotificationManager::ScheduleLocalNotification("", "t", "x", kFire, "");
    EXPECT_EQ(Simulator::ScheduledNotifications().back().notification.smallIcon, "small_2");
}

// Spaces around the number are ignored, so " 7 " and "7" name the same notification and the answer
// is the bare number. The second call overwrites the first, leaving one entry with title b.
TEST_F(EngineNotificationManagerTest, ANumericIdIsThePlatformIdSoSchedulingItAgainReplacesIt) {
    EngineNotificationManager::Initialize(System::Action<>());
    EXPECT_EQ(EngineNotificationManager::ScheduleLocalNotification("7", "a", "x", kFire, ""), "7");
    EXPECT_EQ(EngineNotificationManager::ScheduleLocalNotification(" 7 ", "b", "x", kFire, ""), "7");
    EXPECT_EQ(ScheduledIds(), std::vector<std::int32_t>{7});
    EXPECT_EQ(Simulator::ScheduledNotifications()[0].notification.title, "b");
}

// An id to clear must parse as a 32-bit whole number. Otherwise an error is logged and nothing is
// cancelled.
TEST_F(EngineNotificationManagerTest, ClearingCancelsOnlyTheNotificationNamedByAWholeNumber) {
    EngineNotificationManager::Initialize(System::Action<>());
    const std::string first = EngineNotificationManager::ScheduleLocalNotification("", "a", "x", kFire, "");
    const std::string second = EngineNotificationManager::ScheduleLocalNotification("", "b", "x", kFire, "");
    EngineNotificationManager::ClearNotification(second);
    EXPECT_EQ(ScheduledIds(), std::vector<std::int32_t>{1});
    // This list is a history that still reads {2} throughout the loop below, unless a bad id gets
    // through.
    EXPECT_EQ(Simulator::Cancelled(), std::vector<std::int32_t>{2});

    // Nothing, a word, a fraction and a number above the 32-bit limit of 2147483647. A parser that
    // fell back to 0 would cancel id 0, and one that stopped at the point would read 1.5 as 1, the
    // notification still scheduled.
    for (const char* bad : {"", "seven", "1.5", "99999999999"}) {
        // Emptied for each text, so that the error found below must come from this call and not
        // from the one before.
        log().Clear();
        EngineNotificationManager::ClearNotification(bad);
        EXPECT_EQ(Simulator::Cancelled(), std::vector<std::int32_t>{2}) << "'" << bad << "' cancels nothing, not id 0";
        EXPECT_TRUE(log().ContainsError("is not a notification id")) << "'" << bad << "'";
    }
    EngineNotificationManager::ClearAllNotifications();
    EXPECT_TRUE(Simulator::ScheduledNotifications().empty());
    // Clearing everything is a single bulk call to the package, not one cancel per entry.
    EXPECT_EQ(Simulator::CancelAllCount(), 1);
    EXPECT_EQ(first, "1");
}

// The last intent is read from the package's record, and nullopt means that there is none.
TEST_F(EngineNotificationManagerTest, TheLastIntentIsThePackagesRecordAndEveryCallReachesTheOutbox) {
    EXPECT_EQ(EngineNotificationManager::GetLastNotificationIntent(), std::nullopt);
    Kits::Notifications::NotificationIntent intent;
    intent.id = 3;
    intent.channel = "default_channel";
    intent.notification.intentData = "open:piggy";
    Simulator::SetLastIntent(intent);
    EXPECT_EQ(EngineNotificationManager::GetLastNotificationIntent(), intent);

    EngineNotificationManager::Initialize(System::Action<>());
    EngineNotificationManager::ScheduleLocalNotification("", "a", "x", kFire, "");
    EngineNotificationManager::ClearNotification("1");
    EngineNotificationManager::ClearAllNotifications();
    std::vector<std::string> calls;
    for (const auto& line : Kits::Outbox::Lines("notifications")) calls.push_back(line["call"]);
    // Both reads of the last intent are recorded, even the first, which found nothing. Initialize
    // appears as the channel registration, and the rest follows in the order of the calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"GetLastNotificationIntent", "GetLastNotificationIntent",
                                               "RegisterNotificationChannel", "SendNotification",
                                               "CancelNotification", "CancelAllNotifications"}));
    // The name passed to the outbox above is also the base name of its file, which lies in the
    // fixture's data folder.
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "outbox" / "notifications.jsonl"));
}

// The icon names exist twice, as defaults in the class and in the authored asset, so changing one
// place alone fails here.
TEST_F(EngineNotificationManagerTest, TheSettingsHoldThePartsDefaultsAndTheAuthoredAssetAgrees) {
    const EngineNotificationSettings defaults;
    EXPECT_EQ(defaults.smallIconName, "app_icon_small");
    EXPECT_EQ(defaults.largeIconName, "app_icon_large");
    EXPECT_TRUE(defaults.showInForeground);
    EXPECT_TRUE(defaults.defaultEnabledNotifications);
    EXPECT_TRUE(defaults.autoSendRequest);
    // Ends the test if there is no asset, since comparing icon names would then prove nothing
    // about the authored values.
    ASSERT_TRUE(EngineNotificationSettings::DoesInstanceExist()) << "authored in assets/Resources";
    const auto authored = EngineNotificationSettings::Instance();
    EXPECT_EQ(authored->smallIconName, defaults.smallIconName);
    EXPECT_EQ(authored->largeIconName, defaults.largeIconName);
}

}  // namespace
