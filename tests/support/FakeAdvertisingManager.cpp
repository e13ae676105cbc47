/*
 * Answers availability, show and hide calls from tables that a test fills in, and records what the
 * code under test asked for. A show request is recorded first, then either parked in a queue or
 * given a result, and both paths end in Play, which raises the events and calls the callback. One
 * mutex guards the tables, records and flags; it is not recursive, so events and callbacks run
 * after it is released and may call back into the manager. Locks, availability and the last
 * interstitial time have no influence on how a show ends.
 */
#include "tests/support/FakeAdvertisingManager.h"

#include <algorithm>

namespace Testing {

using namespace Modules::General::Abstraction;

namespace {
// Any other AdModule value gets false, which makes IsAdModuleByPlacementAvailable refuse it
// whatever the tables say.
bool IsSingleKind(AdModule m) {
    return m == AdModule::RewardedVideo || m == AdModule::Interstitial || m == AdModule::Banner;
}
// Banners are left out, so a successful banner show reaches its callback without the show and hide
// events or the full-screen flag.
bool IsFullScreen(AdModule m) { return m == AdModule::RewardedVideo || m == AdModule::Interstitial; }
}  // namespace

void FakeAdvertisingManager::SetAvailable(AdModule module, bool available) {
    std::lock_guard lock(mutex_);
    moduleAvailable_[module] = available;
}

void FakeAdvertisingManager::SetAvailable(AdModule module, const std::string& placement, bool available) {
    std::lock_guard lock(mutex_);
    placementAvailable_[{module, placement}] = available;
}

void FakeAdvertisingManager::SetShowResult(AdModule module, Result result) {
    std::lock_guard lock(mutex_);
    showResult_[module] = result;
}

// Results are used in the order queued, for this module alone. With A and B queued and C as the
// default, four shows get A, B, C, C.
void FakeAdvertisingManager::QueueShowResult(AdModule module, Result result) {
    std::lock_guard lock(mutex_);
    queuedResults_[module].push_back(result);
}

// Clearing the flag affects later requests only; those already in pending_ stay there until
// FinishPendingShow takes them.
void FakeAdvertisingManager::HoldShows(bool hold) {
    std::lock_guard lock(mutex_);
    holdShows_ = hold;
}

void FakeAdvertisingManager::SetPlacementSettings(const std::string& placement, RewardedVideoPlacementSettings s) {
    std::lock_guard lock(mutex_);
    placementSettings_[placement] = s;
}

void FakeAdvertisingManager::SetInterstitialDelayEnded(bool ended) {
    std::lock_guard lock(mutex_);
    interstitialDelayEnded_ = ended;
}

// Play calls this as well, so a value set by a test is overwritten by the next successful
// full-screen show, which leaves the flag false.
void FakeAdvertisingManager::SetFullScreenAdShowing(bool showing) {
    std::lock_guard lock(mutex_);
    fullScreen_ = showing;
}

std::size_t FakeAdvertisingManager::PendingShowCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

// Takes the oldest held request; with none held it does nothing.
void FakeAdvertisingManager::FinishPendingShow(Result result) {
    ShowRequest request;
    {
        // The inner scope releases the lock before Play, which locks the same mutex again through
        // SetFullScreenAdShowing and would deadlock otherwise.
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        request = std::move(pending_.front());
        pending_.pop_front();
    }
    Play(request.module, result, request.callback);
}

std::vector<std::pair<AdModule, std::string>> FakeAdvertisingManager::ShowRequests() const {
    std::lock_guard lock(mutex_);
    return showRequests_;
}

std::vector<AdModule> FakeAdvertisingManager::HideRequests() const {
    std::lock_guard lock(mutex_);
    return hideRequests_;
}

std::vector<std::string> FakeAdvertisingManager::LockReasons(AdModule module) const {
    std::lock_guard lock(mutex_);
    auto found = locks_.find(module);
    return found == locks_.end() ? std::vector<std::string>{} : found->second;
}

System::Func<bool> FakeAdvertisingManager::InactivityCondition() const {
    std::lock_guard lock(mutex_);
    return inactivityCondition_;
}

int FakeAdvertisingManager::InitializeCount() const {
    std::lock_guard lock(mutex_);
    return initializeCount_;
}

System::DateTime FakeAdvertisingManager::LastInterstitialShowDateTime() const {
    std::lock_guard lock(mutex_);
    return lastInterstitial_;
}

void FakeAdvertisingManager::LastInterstitialShowDateTime(System::DateTime value) {
    std::lock_guard lock(mutex_);
    lastInterstitial_ = value;
}

bool FakeAdvertisingManager::IsInterstitialDelayEnded() const {
    std::lock_guard lock(mutex_);
    return interstitialDelayEnded_;
}

// Keeps only the service list, replacing an earlier one, and ignores the other arguments. The
// services are not started and OnInitialized is not raised; a test does that with
// RaiseInitialized.
void FakeAdvertisingManager::Initialize(std::vector<std::shared_ptr<IAdvertisingService>> adServices,
                                        std::shared_ptr<IAdvertisingNecessaryInfo>,
                                        std::vector<std::shared_ptr<IAdvertisingAbTestData>>,
                                        std::vector<AdAvailabilityParameter>, std::vector<AdPlacementModel>) {
    std::lock_guard lock(mutex_);
    services_ = std::move(adServices);
    ++initializeCount_;
}

// Looks at the module table alone: neither placement entries nor a showing full-screen ad change
// the answer.
bool FakeAdvertisingManager::IsVideoAvailable(AdModule module) {
    std::lock_guard lock(mutex_);
    auto found = moduleAvailable_.find(module);
    return found != moduleAvailable_.end() && found->second;
}

void FakeAdvertisingManager::TryShowAdByModule(AdModule module, const std::string& adShowingPlacement,
                                               ResultCallback callback) {
    Result result = Result::Success;
    {
        std::lock_guard lock(mutex_);
        showRequests_.emplace_back(module, adShowingPlacement);
        // A held request returns before a result is chosen, so it uses up nothing from the
        // module's queue.
        if (holdShows_) {
            pending_.push_back({module, adShowingPlacement, std::move(callback)});
            return;
        }
        auto& queued = queuedResults_[module];
        // A queued result wins over the default; with neither, the initial Success stands.
        if (!queued.empty()) {
            result = queued.front();
            queued.pop_front();
        } else if (auto found = showResult_.find(module); found != showResult_.end()) {
            result = found->second;
        }
    }
    Play(module, result, callback);
}

// The flag goes up before OnAdShow and down before OnAdHide, so a show handler sees
// IsFullScreenAdShowing true, while a hide handler sees false and can already find another ad
// available.
void FakeAdvertisingManager::Play(AdModule module, Result result, const ResultCallback& callback) {
    if (result == Result::Success && IsFullScreen(module)) {
        SetFullScreenAdShowing(true);
        onAdShow_.Raise(module, Result::Success);
        SetFullScreenAdShowing(false);
        onAdHide_.Raise(module, Result::Success);
    }
    if (callback) callback(result);
}

// Reports Success even if nothing is showing, and does not raise OnAdHide.
void FakeAdvertisingManager::TryHideAdByModule(AdModule module, ResultCallback callback) {
    {
        std::lock_guard lock(mutex_);
        hideRequests_.push_back(module);
    }
    if (callback) callback(Result::Success);
}

bool FakeAdvertisingManager::IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) {
    std::lock_guard lock(mutex_);
    // This test comes ahead of both tables, so a showing full-screen ad makes banners unavailable
    // too.
    if (!IsSingleKind(module) || fullScreen_) return false;
    // A placement entry decides in both directions. With the module set to true and placement
    // "shop" set to false, "shop" is unavailable while placements without an entry stay available.
    if (auto found = placementAvailable_.find({module, placementName}); found != placementAvailable_.end())
        return found->second;
    auto found = moduleAvailable_.find(module);
    return found != moduleAvailable_.end() && found->second;
}

bool FakeAdvertisingManager::CanShowInactivityInterstitial() const {
    std::lock_guard lock(mutex_);
    return canShowInactivity_;
}

void FakeAdvertisingManager::CanShowInactivityInterstitial(bool value) {
    std::lock_guard lock(mutex_);
    canShowInactivity_ = value;
}

RewardedVideoPlacementSettings FakeAdvertisingManager::GetPlacementSettings(const std::string& placement) {
    std::lock_guard lock(mutex_);
    auto found = placementSettings_.find(placement);
    return found == placementSettings_.end() ? RewardedVideoPlacementSettings{} : found->second;
}

void FakeAdvertisingManager::LockAd(AdModule adModule, const std::string& reason) {
    std::lock_guard lock(mutex_);
    locks_[adModule].push_back(reason);
}

// Removes one matching entry: after two locks with the same reason, one unlock leaves the other.
// An unknown reason changes nothing.
void FakeAdvertisingManager::UnlockAd(AdModule adModule, const std::string& reason) {
    std::lock_guard lock(mutex_);
    auto& reasons = locks_[adModule];
    if (auto found = std::find(reasons.begin(), reasons.end(), reason); found != reasons.end()) reasons.erase(found);
}

std::shared_ptr<IAdvertisingService> FakeAdvertisingManager::FindService(
    const std::function<bool(const std::shared_ptr<IAdvertisingService>&)>& match) const {
    // The predicate runs with the mutex held, so it must not call back into this manager. Null
    // entries are skipped before it sees them, and the first match in list order is returned.
    std::lock_guard lock(mutex_);
    for (const auto& s : services_)
        if (s && match(s)) return s;
    return nullptr;
}

bool FakeAdvertisingManager::IsFullScreenAdShowing() const {
    std::lock_guard lock(mutex_);
    return fullScreen_;
}

// No timer runs here; the condition is stored for the test to fetch and call itself.
void FakeAdvertisingManager::CreateInactivityTimer(System::Func<bool> checkCondition) {
    std::lock_guard lock(mutex_);
    inactivityCondition_ = std::move(checkCondition);
}

}  // namespace Testing

CREAMLINE_TYPE(Testing::FakeAdvertisingManager, "Testing.FakeAdvertisingManager") {
    b.Implements<Modules::General::Abstraction::IAdvertisingManager>().Constructor<>();
}
