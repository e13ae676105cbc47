/*
 * Lets a test steer the advertising manager that the code under test sees, then inspect what that
 * code did. Setters fill private tables, the interface methods read them and append to the
 * records, and the record getters return copies, so a test can keep a snapshot while other threads
 * go on calling. The event getters and the Raise methods reach the event members without taking
 * mutex_.
 */
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/contracts/IAdvertisingManager.h"

namespace Testing {

// An advertising manager for tests: availability answers from a table, show results from a
// script, every request recorded. Tests can also raise the manager's events themselves.
//
// A show answered with Success for a rewarded video or an interstitial plays like a real one:
// OnAdShow(module, Success), IsFullScreenAdShowing true, OnAdHide(module, Success), then the
// callback. Any other result only calls the callback. With HoldShows(true) requests wait until
// the test calls FinishPendingShow.
class FakeAdvertisingManager : public Modules::General::Abstraction::IAdvertisingManager {
public:
    using AdModule = Modules::General::Abstraction::AdModule;
    using Result = Modules::General::Abstraction::AdActionResultType;
    using Status = Modules::General::ServicesInitialization::InitializationStatus;

    // Everything needed to play a held show later; it owns the callback until FinishPendingShow
    // moves the request out.
    struct ShowRequest {
        AdModule module;
        std::string placement;
        ResultCallback callback;
    };

    // Script.
    void SetAvailable(AdModule module, bool available);                               // every placement
    // Takes precedence over the module-wide value, whichever of the two was set first.
    void SetAvailable(AdModule module, const std::string& placement, bool available);  // one placement
    // Stays in force for later shows of the module that are not held and find its queue empty.
    void SetShowResult(AdModule module, Result result);   // default for the module (Success at first)
    void QueueShowResult(AdModule module, Result result);  // used once, before the default
    // Off at first, in which case TryShowAdByModule calls the callback before it returns.
    void HoldShows(bool hold);
    void SetPlacementSettings(const std::string& placement, Modules::General::Abstraction::RewardedVideoPlacementSettings s);
    // Set directly, not worked out from LastInterstitialShowDateTime.
    void SetInterstitialDelayEnded(bool ended);
    void SetFullScreenAdShowing(bool showing);

    // Pending shows (HoldShows); finishing one plays it with the given result.
    std::size_t PendingShowCount() const;
    // The callback runs on the thread that calls this, before it returns.
    void FinishPendingShow(Result result);

    // Records.
    std::vector<std::pair<AdModule, std::string>> ShowRequests() const;
    std::vector<AdModule> HideRequests() const;
    // In the order locked, repeats included; empty for a module without locks.
    std::vector<std::string> LockReasons(AdModule module) const;
    // Default-constructed until CreateInactivityTimer is called; a later call replaces it.
    System::Func<bool> InactivityCondition() const;
    int InitializeCount() const;

    // Raise the manager's events directly.
    void RaiseShow(AdModule module, Result result) { onAdShow_.Raise(module, result); }
    // Raising an event this way records nothing and leaves the full-screen flag as it is; use
    // SetFullScreenAdShowing to change that.
    void RaiseHide(AdModule module, Result result) { onAdHide_.Raise(module, result); }
    // Playing a show does not raise OnAdRespond or OnAdClick, so a test that needs them raises
    // them itself.
    void RaiseRespond(AdModule module, Result result) { onAdRespond_.Raise(module, result); }
    void RaiseClick(AdModule module) { onAdClick_.Raise(module); }
    void RaiseInitialized(Status status) { onInitialized_.Raise(status); }

    // IAdvertisingManager
    System::Event<Status>& OnInitialized() override { return onInitialized_; }
    AdEvent& OnAdRespond() override { return onAdRespond_; }
    AdEvent& OnAdShow() override { return onAdShow_; }
    AdEvent& OnAdHide() override { return onAdHide_; }
    System::Event<AdModule>& OnAdClick() override { return onAdClick_; }
    // Returns what was last set; playing an interstitial does not move it.
    System::DateTime LastInterstitialShowDateTime() const override;
    void LastInterstitialShowDateTime(System::DateTime value) override;
    bool IsInterstitialDelayEnded() const override;
    void Initialize(std::vector<std::shared_ptr<Modules::General::Abstraction::IAdvertisingService>> adServices,
                    std::shared_ptr<Modules::General::Abstraction::IAdvertisingNecessaryInfo> advertisingInfo,
                    std::vector<std::shared_ptr<Modules::General::Abstraction::IAdvertisingAbTestData>> abTestData,
                    std::vector<Modules::General::Abstraction::AdAvailabilityParameter> adAvailabilityParameters,
                    std::vector<Modules::General::Abstraction::AdPlacementModel> advertisingPlacements) override;
    bool IsVideoAvailable(AdModule module) override;
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) override;
    void TryHideAdByModule(AdModule module, ResultCallback callback) override;
    bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) override;
    // A plain switch, independent of locks, availability and the stored condition.
    bool CanShowInactivityInterstitial() const override;
    void CanShowInactivityInterstitial(bool value) override;
    // A placement without settings gets a default-constructed value.
    Modules::General::Abstraction::RewardedVideoPlacementSettings GetPlacementSettings(
        const std::string& placement) override;
    // Only records the reason: a locked module can still be reported as available.
    void LockAd(AdModule adModule, const std::string& reason) override;
    void UnlockAd(AdModule adModule, const std::string& reason) override;
    std::shared_ptr<Modules::General::Abstraction::IAdvertisingService> FindService(
        const std::function<bool(const std::shared_ptr<Modules::General::Abstraction::IAdvertisingService>&)>& match)
        const override;
    bool IsFullScreenAdShowing() const override;
    void CreateInactivityTimer(System::Func<bool> checkCondition) override;

private:
    // Precondition: the caller does not hold mutex_.
    void Play(AdModule module, Result result, const ResultCallback& callback);

    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    System::Event<Status> onInitialized_;
    AdEvent onAdRespond_;
    AdEvent onAdShow_;
    AdEvent onAdHide_;
    System::Event<AdModule> onAdClick_;

    // A module missing from the map counts as unavailable.
    std::map<AdModule, bool> moduleAvailable_;
    std::map<std::pair<AdModule, std::string>, bool> placementAvailable_;
    std::map<AdModule, Result> showResult_;
    // The front is used next. TryShowAdByModule creates an empty deque when it looks up a new
    // module, so an empty entry means the same as none.
    std::map<AdModule, std::deque<Result>> queuedResults_;
    bool holdShows_ = false;
    std::deque<ShowRequest> pending_;
    std::map<std::string, Modules::General::Abstraction::RewardedVideoPlacementSettings> placementSettings_;
    // Starts true, as canShowInactivity_ does, whereas availability starts false.
    bool interstitialDelayEnded_ = true;
    bool fullScreen_ = false;
    bool canShowInactivity_ = true;
    System::DateTime lastInterstitial_;

    // Kept in request order, held shows included, whatever result they end with.
    std::vector<std::pair<AdModule, std::string>> showRequests_;
    std::vector<AdModule> hideRequests_;
    std::map<AdModule, std::vector<std::string>> locks_;
    System::Func<bool> inactivityCondition_;
    // Shares ownership, so the services stay alive at least until the next Initialize replaces the
    // list.
    std::vector<std::shared_ptr<Modules::General::Abstraction::IAdvertisingService>> services_;
    int initializeCount_ = 0;
};

}  // namespace Testing

CREAMLINE_DECLARE_TYPE(Testing::FakeAdvertisingManager);
