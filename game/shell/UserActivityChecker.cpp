/*
 * Turns moments of play into stored dates and answers how long ago they were. Initialize hooks the
 * inventory and background events and fills in two dates when they are absent; after that the
 * handlers and the Update methods store the current time through Write, and the getters come back
 * through Read or Since. The periodic gift combines two of those spans with a flag that a query
 * sets and a move to the background clears.
 */
#include "game/shell/UserActivityChecker.h"

#include "framework/core/native/QxApplicationStateRegister.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "runtime/Clock.h"

namespace Code {

using Modules::General::QxApplicationStateRegister;
using Modules::General::HelperClasses::CustomPrefs;

UserActivityChecker& UserActivityChecker::Instance() {
    static UserActivityChecker instance;
    return instance;
}

void UserActivityChecker::Initialize() {
    Env* env = Env::Instance();
    Initialize(env != nullptr ? env->Inventory : nullptr);
}

void UserActivityChecker::Initialize(const std::shared_ptr<Inventory>& inventory) {
    const auto onBox = Inventory::WalletEvent::Handler::Bind<&UserActivityChecker::OnBucksBoxValueUpdated>(this);
    // Leaving the old inventory first keeps one subscription when the same inventory is passed
    // again.
    if (auto old = inventory_.lock()) old->OnBucksBoxValueUpdated.Remove(onBox);
    inventory_ = inventory;
    if (inventory) inventory->OnBucksBoxValueUpdated.Add(onBox);

    // Removed first: a soft restart keeps one subscription, an engine reset starts with none.
    const auto onBackground = System::Action<bool>::Bind<&UserActivityChecker::OnApplicationEnteredBackground>(this);
    QxApplicationStateRegister::RemoveOnApplicationEnteredBackground(onBackground);
    QxApplicationStateRegister::AddOnApplicationEnteredBackground(onBackground);

    // The starting level for spotting a fill: a box already full here does not count as newly
    // filled at its next change.
    lastBucksBoxValue_ = inventory ? inventory->BucksBox() : 0;
    // Since answers zero for an absent date, so without this first date the gift could not come
    // due; the four hours start counting here.
    if (!CustomPrefs::HasKey(LAST_COINS_BOX_KEY)) Write(LAST_COINS_BOX_KEY, System::Clock::UtcNow());
    if (!CustomPrefs::HasKey(LAST_COINS_BOX_OPEN_KEY)) Write(LAST_COINS_BOX_OPEN_KEY, System::Clock::UtcNow());
    initialized_ = true;
}

System::DateTime UserActivityChecker::LastLeaveDate() const {
    return Read(LAST_LEAVE_KEY, System::Clock::UtcNow());
}

System::DateTime UserActivityChecker::LastCoinsBoxPeriodicRewardDate() const {
    return Read(LAST_COINS_BOX_KEY, System::Clock::UtcNow());
}

System::DateTime UserActivityChecker::LastCoinsBoxOpenDate() const {
    return Read(LAST_COINS_BOX_OPEN_KEY, System::DateTime::MinValue());
}

System::DateTime UserActivityChecker::LastCoinsBoxFullDate() const {
    return Read(LAST_COINS_BOX_FULL_KEY, System::DateTime::MinValue());
}

System::TimeSpan UserActivityChecker::TimeSinceLastLeave() const {
    return Since(LAST_LEAVE_KEY);
}

System::TimeSpan UserActivityChecker::TimeSinceLastCoinsBoxPeriodicReward() const {
    return Since(LAST_COINS_BOX_KEY);
}

bool UserActivityChecker::IsCoinsBoxPeriodicRewardAvailable() {
    // Reads the old flag and sets it in one atomic step. The period is used up even when the dates
    // say no: a first query at 3.9 hours answers false, and so does another at 4.1.
    const bool askedBefore = isCoinsBoxPeriodicRewardChecked_.exchange(true);
    return !askedBefore && GiftDueByDates();
}

bool UserActivityChecker::IsCoinsBoxPeriodicRewardDue() const {
    return !isCoinsBoxPeriodicRewardChecked_.load() && GiftDueByDates();
}

bool UserActivityChecker::GiftDueByDates() const {
    const auto balance = BalanceDataProvider::Instance();
    if (!balance || !balance->IsCoinsBoxEnabled()) return false;
    if (TimeSinceLastCoinsBoxPeriodicReward().TotalHours() < PERIODIC_REWARD_HOURS) return false;
    // Both spans must reach four hours: a gift 5 hours ago with a leave 3 hours ago is not due.
    // With no leave stored yet the span is zero, so the answer is false.
    return TimeSinceLastLeave().TotalHours() >= PERIODIC_REWARD_HOURS;
}

void UserActivityChecker::UpdateCoinsBoxPeriodicRewardTime() {
    Write(LAST_COINS_BOX_KEY, System::Clock::UtcNow());
}

void UserActivityChecker::UpdateCoinsBoxOpenTime() {
    Write(LAST_COINS_BOX_OPEN_KEY, System::Clock::UtcNow());
}

void UserActivityChecker::OnBucksBoxValueUpdated(int, Engine::Ref<Engine::Transform>, System::Action<>) {
    const auto inventory = inventory_.lock();
    if (!inventory) return;
    const auto balance = BalanceDataProvider::Instance();
    const int max = balance ? balance->CoinsBoxMaxAmount() : 0;
    const int now = inventory->BucksBox();
    // Only a rise across the limit is dated. With a limit of 100, going from 90 to 100 writes the
    // date, 100 to 120 does not, and a refill after a drop writes it again.
    if (balance && lastBucksBoxValue_ < max && now >= max) Write(LAST_COINS_BOX_FULL_KEY, System::Clock::UtcNow());
    lastBucksBoxValue_ = now;
}

void UserActivityChecker::OnApplicationEnteredBackground(bool isBackground) {
    if (!isBackground) return;
    // The date is stored before the flag is cleared. In the other order a main-thread query
    // between the two could measure from the previous leave and answer true.
    Write(LAST_LEAVE_KEY, System::Clock::UtcNow());
    isCoinsBoxPeriodicRewardChecked_.store(false);
}

System::DateTime UserActivityChecker::Read(std::string_view key, System::DateTime missing) {
    if (!CustomPrefs::HasKey(key)) return missing;
    const System::DateTime stored = CustomPrefs::GetDateTime(key, missing);
    if (stored.Kind() == System::DateTimeKind::Local) return stored.ToUniversalTime();
    // A date not marked local is only relabelled as UTC, with no shift: a stored 10:00 stays
    // 10:00.
    return System::DateTime::SpecifyKind(stored, System::DateTimeKind::Utc);
}

void UserActivityChecker::Write(std::string_view key, System::DateTime value) {
    CustomPrefs::SetDateTime(key, value, true);
}

System::TimeSpan UserActivityChecker::Since(std::string_view key) {
    if (!CustomPrefs::HasKey(key)) return System::TimeSpan::Zero();
    const System::TimeSpan span = System::Clock::UtcNow() - Read(key, System::Clock::UtcNow());
    return span < System::TimeSpan::Zero() ? System::TimeSpan::Zero() : span;
}

}  // namespace Code
