/*
 * Checks the dates that UserActivityChecker keeps in CustomPrefs and the periodic gift rule built
 * on them. The checker is a single instance that hears of background trips from the phone's thread
 * and of coin box changes from the inventory passed to Initialize. The tests set stored dates
 * relative to a clock they control, send the activity to the background and back, then query the
 * checker or look for the stored keys.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/java/Phone.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "framework/core/scheduler/Scheduler.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Inventory.h"
#include "game/shell/UserActivityChecker.h"
#include "runtime/Clock.h"
#include "tests/game/shell/InventoryFixture.h"

namespace {

using Code::UserActivityChecker;
using Modules::General::HelperClasses::CustomPrefs;
using System::DateTime;
using System::TimeSpan;

class UserActivityCheckerTest : public Testing::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        Modules::General::Scheduler::Instance();
        inventory = Code::Inventory::Create();
        checker().Initialize(inventory);
        // A background period starts every test with the rule not yet asked.
        GoToBackgroundAndBack();
        // The trip to the background has just stored a leave date; without the delete, tests would
        // begin as if the user had left before.
        CustomPrefs::DeleteKey(UserActivityChecker::LAST_LEAVE_KEY);
    }
    void TearDown() override {
        checker().Initialize(nullptr);
        InventoryFixture::TearDown();
    }

    static UserActivityChecker& checker() { return UserActivityChecker::Instance(); }

    // The phone hides the activity (heard on its own thread), then shows it again.
    void GoToBackgroundAndBack() {
        Engine::Phone::SetVisible(false);
        // Flush waits until the phone's thread has handled the change, so the leave date is stored
        // when it returns.
        Engine::Phone::Flush();
        Engine::Phone::SetVisible(true);
        Engine::Phone::Flush();
        StepFrames(1);
    }
    // Negative hours give a date in the future: -5 becomes now plus five hours.
    void StoreHoursAgo(std::string_view key, double hours) {
        CustomPrefs::SetDateTime(key, System::Clock::UtcNow().AddHours(-hours), true);
    }
    void SetBalance(bool boxEnabled) {
        auto balance = std::make_shared<Code::BalanceData>();
        balance->coinsBoxMaxAmount = kBoxMax;
        balance->isCoinsBoxEnabled = boxEnabled;
        Code::BalanceDataProvider::Create(balance);
    }

    std::shared_ptr<Code::Inventory> inventory;
};

// The gift is due when the box is enabled and both the last gift and the last leave are at least 4
// hours old: 4 and 4 pass, 3.9 and 10 fail. A missing leave date fails too.
TEST_F(UserActivityCheckerTest, PeriodicGiftRuleAnswersTrueOnlyAtTheFirstQueryOfAForegroundPeriod) {
    const struct {
        double giftHours;
        double leaveHours;  // < 0: never left
        bool boxEnabled;
        bool first;
        bool second;
    } cases[] = {
        {5, 3, true, false, false},
        {5, 4, true, true, false},
        {4, 4, true, true, false},
        {3.9, 10, true, false, false},
        {5, 4, false, false, false},
        {5, -1, true, false, false},
        // Dates in the future (a clock set back) count as no time passed.
        {-5, 10, true, false, false},
        {10, -5, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.giftHours << "h gift, " << c.leaveHours << "h leave, box "
                                        << c.boxEnabled);
        SetBalance(c.boxEnabled);
        // Has to come before the dates are stored, because it overwrites the leave date with the
        // current time. It also opens a new foreground period, since the previous case has used up
        // its own.
        GoToBackgroundAndBack();
        StoreHoursAgo(UserActivityChecker::LAST_COINS_BOX_KEY, c.giftHours);
        // Just -1 means never left; the -5 of the last case is stored as a leave date five hours
        // ahead.
        if (c.leaveHours == -1) {
            CustomPrefs::DeleteKey(UserActivityChecker::LAST_LEAVE_KEY);
        } else {
            StoreHoursAgo(UserActivityChecker::LAST_LEAVE_KEY, c.leaveHours);
        }
        // Asking whether it is due marks nothing.
        EXPECT_EQ(checker().IsCoinsBoxPeriodicRewardDue(), c.first);
        EXPECT_EQ(checker().IsCoinsBoxPeriodicRewardDue(), c.first);
        // Unlike the Due query, this one uses up the period, so the queries after it answer false.
        EXPECT_EQ(checker().IsCoinsBoxPeriodicRewardAvailable(), c.first);
        EXPECT_EQ(checker().IsCoinsBoxPeriodicRewardAvailable(), c.second);
        EXPECT_FALSE(checker().IsCoinsBoxPeriodicRewardDue());
    }
}

TEST_F(UserActivityCheckerTest, AReturnAfterFourHoursAwayOffersTheGiftAgainOnceAndTheLeaveDateMoves) {
    SetBalance(true);
    StoreHoursAgo(UserActivityChecker::LAST_COINS_BOX_KEY, 10);
    StoreHoursAgo(UserActivityChecker::LAST_LEAVE_KEY, 5);
    EXPECT_TRUE(checker().IsCoinsBoxPeriodicRewardAvailable());
    EXPECT_FALSE(checker().IsCoinsBoxPeriodicRewardAvailable());

    const DateTime left = System::Clock::UtcNow();
    Engine::Phone::SetVisible(false);
    Engine::Phone::Flush();
    EXPECT_EQ(checker().LastLeaveDate(), left);
    // Exactly four hours is the shortest absence that counts, measured from the leave date stored
    // above.
    clock().Advance(TimeSpan::FromHours(4));
    Engine::Phone::SetVisible(true);
    Engine::Phone::Flush();
    StepFrames(1);
    EXPECT_EQ(checker().LastLeaveDate(), left) << "the return to the foreground writes nothing";
    EXPECT_TRUE(checker().IsCoinsBoxPeriodicRewardAvailable());
    EXPECT_FALSE(checker().IsCoinsBoxPeriodicRewardAvailable());
}

TEST_F(UserActivityCheckerTest, AFreshInstallStoresTheGiftAndOpeningDatesAndOffersNoGift) {
    SetBalance(true);
    // Wiping the prefs before Initialize puts the checker in the state of a first start.
    CustomPrefs::DeleteAll();
    checker().Initialize(inventory);
    const DateTime now = System::Clock::UtcNow();
    EXPECT_EQ(checker().LastCoinsBoxPeriodicRewardDate(), now);
    EXPECT_EQ(checker().LastCoinsBoxOpenDate(), now);
    EXPECT_FALSE(CustomPrefs::HasKey(UserActivityChecker::LAST_LEAVE_KEY));
    EXPECT_EQ(checker().LastCoinsBoxFullDate(), DateTime::MinValue());
    EXPECT_EQ(checker().TimeSinceLastLeave(), TimeSpan::Zero());
    // A day later the gift date is old enough, but without a leave date the gift is still not due.
    clock().Advance(TimeSpan::FromHours(24));
    EXPECT_FALSE(checker().IsCoinsBoxPeriodicRewardAvailable());
}

TEST_F(UserActivityCheckerTest, WritesAreSavedAtOnceAndDatesStayInUtcAcrossATimeZoneChange) {
    const int savesBefore = prefs().SaveCount();
    checker().UpdateCoinsBoxPeriodicRewardTime();
    checker().UpdateCoinsBoxOpenTime();
    EXPECT_EQ(prefs().SaveCount(), savesBefore + 2);

    // Had the dates been kept in local time, the moved offset would show up here as a ten hour
    // difference.
    clock().SetLocalOffset(TimeSpan::FromHours(10));
    EXPECT_EQ(checker().TimeSinceLastCoinsBoxPeriodicReward(), TimeSpan::Zero());
    EXPECT_EQ(checker().LastCoinsBoxOpenDate(), System::Clock::UtcNow());
}

// What counts is the step from below the capacity up to it: 10 + 5 stays below, and adding 0 or 5
// to a full box is no rise.
TEST_F(UserActivityCheckerTest, TheFullDateIsStoredOnEachRiseToTheCapacity) {
    const struct {
        int from;
        int add;
        bool stored;
    } cases[] = {
        {48, 2, true},
        {kBoxMax, 0, false},
        {kBoxMax, 5, false},
        {0, kBoxMax, true},
        {10, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.add);
        CustomPrefs::DeleteKey(UserActivityChecker::LAST_COINS_BOX_FULL_KEY);
        inventory->SetBucksBox(c.from);
        checker().Initialize(inventory);
        inventory->IncreaseBucksBoxValue(c.add, nullptr, nullptr);
        EXPECT_EQ(CustomPrefs::HasKey(UserActivityChecker::LAST_COINS_BOX_FULL_KEY), c.stored);
    }
    // Emptied and filled again: stored again.
    inventory->SetBucksBox(kBoxMax);
    checker().Initialize(inventory);
    EXPECT_TRUE(inventory->TryRecieveBucksBoxValue(1, nullptr, nullptr));
    // Deleted after the box was emptied, so that the refill alone can bring the key back.
    CustomPrefs::DeleteKey(UserActivityChecker::LAST_COINS_BOX_FULL_KEY);
    inventory->IncreaseBucksBoxValue(kBoxMax, nullptr, nullptr);
    EXPECT_TRUE(CustomPrefs::HasKey(UserActivityChecker::LAST_COINS_BOX_FULL_KEY));
}

TEST_F(UserActivityCheckerTest, ASecondInitializeHearsOnceAndFollowsTheNewInventory) {
    auto fresh = Code::Inventory::Create();
    checker().Initialize(fresh);
    // The repeated call with the same inventory must not subscribe again; one trip to the
    // background is counted below as one save.
    checker().Initialize(fresh);

    inventory->SetBucksBox(0);
    inventory->IncreaseBucksBoxValue(kBoxMax, nullptr, nullptr);
    EXPECT_FALSE(CustomPrefs::HasKey(UserActivityChecker::LAST_COINS_BOX_FULL_KEY)) << "the old inventory is left";
    fresh->IncreaseBucksBoxValue(kBoxMax, nullptr, nullptr);
    EXPECT_TRUE(CustomPrefs::HasKey(UserActivityChecker::LAST_COINS_BOX_FULL_KEY));

    const int savesBefore = prefs().SaveCount();
    Engine::Phone::SetVisible(false);
    Engine::Phone::Flush();
    EXPECT_EQ(prefs().SaveCount(), savesBefore + 1) << "one background subscription";
    Engine::Phone::SetVisible(true);
    Engine::Phone::Flush();
}

// The values read in the loop are not asserted. The point is to have both threads touch the dates
// at once, so that a data race gets a chance to show itself.
TEST_F(UserActivityCheckerTest, BackgroundEventsFromThePhoneThreadRaceNoMainThreadQuery) {
    SetBalance(true);
    std::atomic<bool> done{false};
    std::thread phone([&] {
        for (int i = 0; i < 50; ++i) {
            // Starts hidden at i = 0 and ends visible at i = 49, which makes 25 leaves.
            Engine::Phone::SetVisible(i % 2 != 0);
            Engine::Phone::Flush();
        }
        done = true;
    });
    while (!done) {
        (void)checker().IsCoinsBoxPeriodicRewardAvailable();
        (void)checker().TimeSinceLastLeave();
        checker().UpdateCoinsBoxOpenTime();
    }
    phone.join();
    Engine::Phone::SetVisible(true);
    Engine::Phone::Flush();
    EXPECT_TRUE(CustomPrefs::HasKey(UserActivityChecker::LAST_LEAVE_KEY));
}

}  // namespace
