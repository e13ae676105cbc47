#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "runtime/Delegate.h"
#include "services/ads_analytics/AdvertisingManager.h"

namespace Tarv::UI::SWIRLWELL {
class WindowWarningInterstitial;
}

namespace Modules::Advertising {

// The game's advertising manager, the class the start-up queue builds (Create: constructed, then
// Init once). On top of the framework's manager it:
// - answers every request Success at once, without an ad, in a cheat build whose EnableAds cheat
//   is off;
// - reports "video_ads_available", "video_ads_started" and "video_ads_watch" through the game's
//   analytics (SenAnalytics, also used by the shell's video button);
// - puts a warning box before the inactivity and after-background interstitials, and lets a
//   billboard video click stand in for the after-background one.
// A warning box closed other than by its button answers false: the manager then clears its force
// flag and forgets the box. Main thread (the background event as the base manager delivers it).
class AdvertisingManagerSwirlwell : public AdvertisingManager {
public:
    static std::shared_ptr<AdvertisingManagerSwirlwell> Create();

    ~AdvertisingManagerSwirlwell() override;

    void Init() override;
    void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) override;

    // One ad analytics event: placement, result, ad_type, connection (1 online, 0 offline), then
    // the entries of data (null for none); sent and flushed at once.
    void SenAnalytics(const std::string& eventName, const std::string& placementName, const std::string& result,
                      const std::string& adModule, const ObjectMap& data = nullptr);

    // "banner", "interstitial", or "rewarded" for every other module.
    static std::string ModuleWord(AdModule module);

    // The warning box this manager has open, or null.
    Tarv::UI::SWIRLWELL::WindowWarningInterstitial* WarningInterstitial() const;
    // A warning box is open, or the inactivity interstitial it led to is not answered yet.
    bool IsWarningPending() const { return warningState_ != WarningState::Idle; }

protected:
    AdvertisingManagerSwirlwell();

    void Controller_OnAdHide(AdModule module, Result result, const std::string& errorDescription,
                             const std::string& adIdentifier, const std::string& advertisingPlacement,
                             const std::string& resultWord, const ObjectMap& data) override;
    void Controller_OnAdStarted(AdModule module, Result result, int delay, const std::string& errorDescription,
                                const std::string& adIdentifier, const std::string& advertisingPlacement,
                                const ObjectMap& data) override;
    void Controller_OnAdShow(AdModule module, Result result, int delay, const std::string& errorDescription,
                             const std::string& adIdentifier, const std::string& advertisingPlacement) override;
    void QxApplicationStateRegister_OnApplicationEnteredBackground(bool isEntered) override;
    void ActivityUpdater_OnUpdateInactivityTimer() override;

private:
    class AvailabilitySender;
    // The warning path: no box; a box open; its interstitial asked and not answered (inactivity only).
    enum class WarningState { Idle, BoxOpen, RequestPending };

    void OnAvailabilityCheck(AdModule module, const std::string& placement, bool result);
    // Opens the box with the reason word; false (logged) when none could be made.
    bool OpenWarning(const std::string& reason, System::Action<bool> onClose);
    void OnInactivityWarningClosed(bool watch);
    void OnBackgroundWarningClosed(bool watch);
    void ClearInactivityWarning();
    static bool RunsGameRules();

    Engine::Ref<Tarv::UI::SWIRLWELL::WindowWarningInterstitial> warningInterstitial;
    WarningState warningState_ = WarningState::Idle;
    System::Action<AdModule, std::string, bool> availabilityHandler_;
};

}  // namespace Modules::Advertising

CREAMLINE_DECLARE_TYPE(Modules::Advertising::AdvertisingManagerSwirlwell);
