#pragma once

#include <atomic>
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "runtime/DateTime.h"
#include "runtime/Delegate.h"
#include "runtime/TimeSpan.h"

namespace Engine {
class Transform;
}

namespace Code {

class Inventory;

// The keeper of the player's activity dates (last leave, piggy-bank gift, opening and full
// dates) in the preferences store, and of the rule whether the periodic gift may be offered now.
// One per process, made on the first use of Instance. The start-up calls Initialize once the
// start-up queue has completed; a later Initialize (a soft restart) keeps one background
// subscription and follows the new inventory.
//
// Dates are stored and compared in UTC, so a change of time zone moves no span; a stored date in
// the future counts as no time passed. The background handler runs on the Java thread and only
// writes the store (which is thread-safe) and an atomic flag; everything else is main thread.
class UserActivityChecker {
public:
    static constexpr std::string_view LAST_LEAVE_KEY = "last_leave_date";
    static constexpr std::string_view LAST_COINS_BOX_KEY = "last_coins_box_date";
    static constexpr std::string_view LAST_COINS_BOX_OPEN_KEY = "last_coins_box_open_date";
    static constexpr std::string_view LAST_COINS_BOX_FULL_KEY = "last_coins_box_full_date";
    static constexpr double PERIODIC_REWARD_HOURS = 4.0;

    static UserActivityChecker& Instance();

    // Follows Env's inventory.
    void Initialize();
    // Follows the given inventory (none: no piggy-bank dates are followed).
    void Initialize(const std::shared_ptr<Inventory>& inventory);
    bool IsInitialized() const { return initialized_; }

    System::DateTime LastLeaveDate() const;
    System::DateTime LastCoinsBoxPeriodicRewardDate() const;
    System::DateTime LastCoinsBoxOpenDate() const;
    System::DateTime LastCoinsBoxFullDate() const;

    System::TimeSpan TimeSinceLastLeave() const;
    System::TimeSpan TimeSinceLastCoinsBoxPeriodicReward() const;

    // True at most once a foreground period, at its first query; every query marks it asked.
    bool IsCoinsBoxPeriodicRewardAvailable();
    // What that query would answer now, marking nothing (for reports).
    bool IsCoinsBoxPeriodicRewardDue() const;

    void UpdateCoinsBoxPeriodicRewardTime();
    void UpdateCoinsBoxOpenTime();

private:
    UserActivityChecker() = default;

    void OnBucksBoxValueUpdated(int amount, Engine::Ref<Engine::Transform> root, System::Action<> callback);
    void OnApplicationEnteredBackground(bool isBackground);

    // The rule's dates and the balance, the foreground period aside.
    bool GiftDueByDates() const;
    static System::DateTime Read(std::string_view key, System::DateTime missing);
    static void Write(std::string_view key, System::DateTime value);
    static System::TimeSpan Since(std::string_view key);

    bool initialized_ = false;
    std::atomic<bool> isCoinsBoxPeriodicRewardChecked_{false};
    int lastBucksBoxValue_ = 0;
    std::weak_ptr<Inventory> inventory_;
};

}  // namespace Code
