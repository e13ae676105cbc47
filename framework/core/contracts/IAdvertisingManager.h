#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdAvailabilityParameter.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/AdPlacementModel.h"
#include "framework/core/contracts/IAbTestData.h"
#include "framework/core/contracts/IAdvertisingNecessaryInfo.h"
#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/IInitializationResultNotifier.h"
#include "framework/core/contracts/RewardedVideoPlacementSettings.h"
#include "runtime/DateTime.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// The game's way to ads. Outcomes of show and hide requests come back once through the given
// callback (an empty callback drops the answer); OnAdShow and OnAdHide report full-screen ads
// with their module and result.
class IAdvertisingManager : public virtual ServicesInitialization::IInitializationResultNotifier {
public:
    using AdEvent = System::Event<AdModule, AdActionResultType>;
    using ResultCallback = System::Action<AdActionResultType>;

    virtual AdEvent& OnAdRespond() = 0;
    virtual AdEvent& OnAdShow() = 0;
    virtual AdEvent& OnAdHide() = 0;
    virtual System::Event<AdModule>& OnAdClick() = 0;

    virtual System::DateTime LastInterstitialShowDateTime() const = 0;
    virtual void LastInterstitialShowDateTime(System::DateTime value) = 0;
    virtual bool IsInterstitialDelayEnded() const = 0;

    virtual void Initialize(std::vector<std::shared_ptr<IAdvertisingService>> adServices,
                            std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo,
                            std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData,
                            std::vector<AdAvailabilityParameter> adAvailabilityParameters,
                            std::vector<AdPlacementModel> advertisingPlacements) = 0;

    virtual bool IsVideoAvailable(AdModule module) = 0;
    virtual void TryShowAdByModule(AdModule module, const std::string& adShowingPlacement, ResultCallback callback) = 0;
    virtual void TryHideAdByModule(AdModule module, ResultCallback callback) = 0;
    // Only a single kind (RewardedVideo, Interstitial or Banner); false while a full-screen ad shows.
    virtual bool IsAdModuleByPlacementAvailable(AdModule module, const std::string& placementName) = 0;
    virtual bool CanShowInactivityInterstitial() const = 0;
    virtual void CanShowInactivityInterstitial(bool value) = 0;
    virtual RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement) = 0;
    // Adds the reason to the module's lock list; UnlockAd removes one occurrence of it.
    virtual void LockAd(AdModule adModule, const std::string& reason) = 0;
    virtual void UnlockAd(AdModule adModule, const std::string& reason) = 0;
    // The first available ad network service (one that finished its start successfully) that the
    // predicate accepts, or null; GetService<T>() below is the typed form.
    virtual std::shared_ptr<IAdvertisingService> FindService(
        const std::function<bool(const std::shared_ptr<IAdvertisingService>&)>& match) const = 0;
    virtual bool IsFullScreenAdShowing() const = 0;
    virtual void CreateInactivityTimer(System::Func<bool> checkCondition) = 0;

    // The available ad network service of type T, or null.
    template <class T>
    std::shared_ptr<T> GetService() const {
        return std::dynamic_pointer_cast<T>(
            FindService([](const std::shared_ptr<IAdvertisingService>& s) { return dynamic_cast<T*>(s.get()) != nullptr; }));
    }
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAdvertisingManager);
