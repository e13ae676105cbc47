#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/IAdvertisingService.h"
#include "framework/core/contracts/ObjectMap.h"
#include "runtime/TimeSpan.h"
#include "services/ads_analytics/BannerModuleImplementor.h"
#include "services/ads_analytics/InterstitialModuleImplementor.h"
#include "services/ads_analytics/RewardedVideoModuleImplementor.h"

namespace Testing {

// One scripted ad module of the fake ad network: the test loads ads (at once, or started now and
// answered later, so the reported delay is the manual clock's time in between), scripts a
// display failure, taps, and pays impressions. A show hands the ad over: started (delay since the
// load answered), then show Success, or show Error and nothing more when a failure is scripted
// (at once, or when the test lets a held display go on). The ad is used up by its show. Main thread, like a
// real network's callbacks.
template <class Base>
class FakeAdModule : public Base {
public:
    using Result = Modules::General::Abstraction::AdActionResultType;
    using ObjectMap = Modules::General::Abstraction::ObjectMap;

    FakeAdModule(Modules::General::Abstraction::IAdvertisingService* service, std::string unitId);

    // Clears the loaded flag and raises requested.
    void StartLoad();
    // Raises respond with the milliseconds since StartLoad; success sets the loaded flag.
    void FinishLoad(bool success, const std::string& error = "No fill");
    void Load(bool success = true);

    void FailNextShow(std::string error = "Display failed");
    // While held, a show stops after started; Display then puts the held ad on screen (or fails it).
    void HoldDisplay(bool hold) { holdDisplay_ = hold; }
    void Display();
    // The player taps the ad on screen.
    void Click();
    void PayImpression(double revenue, const std::string& network = "fakenet");

    bool Loaded() const { return loaded_; }
    bool OnScreen() const { return onScreen_; }
    const std::string& UnitId() const { return unitId_; }
    const std::vector<std::string>& ShownPlacements() const { return shownPlacements_; }
    // The ad record attached to started and hide.
    ObjectMap AdData() const;

protected:
    // Hands the ad at the placement to the network.
    void BeginShow(const std::string& placement);
    // Raises the one hide of the ad on screen; nothing when none is.
    void EndShow(Result result, const std::string& placement, const std::string& word);

    bool loaded_ = false;
    bool onScreen_ = false;
    bool clicked_ = false;

private:
    std::string unitId_;
    std::optional<std::string> displayFailure_;
    bool holdDisplay_ = false;
    bool displayPending_ = false;
    System::TimeSpan loadStarted_;
    System::TimeSpan loadAnswered_;
    std::vector<std::string> shownPlacements_;
};

// Its interstitial: a close answers Skip, "clicked" after a tap, else "watched".
class FakeInterstitialModule : public FakeAdModule<Modules::Advertising::InterstitialModuleImplementor> {
public:
    using FakeAdModule::FakeAdModule;

    bool IsInterstitialAvailable() const override { return loaded_; }
    void IsInterstitialAvailable(bool value) override { loaded_ = value; }
    void ShowInterstitial(const std::string& placementName) override;

    void Close();

private:
    std::string placement_;
};

// Its rewarded video: a close after Reward answers Success ("clicked" after a tap, else
// "watched"), an early close Skip with "canceled".
class FakeRewardedVideoModule : public FakeAdModule<Modules::Advertising::RewardedVideoModuleImplementor> {
public:
    using FakeAdModule::FakeAdModule;

    bool IsVideoAvailable() const override { return loaded_; }
    void IsVideoAvailable(bool value) override { loaded_ = value; }
    void ShowVideo(const std::string& placementName) override;

    void Reward() { rewarded_ = true; }
    void Close();

private:
    std::string placement_;
    bool rewarded_ = false;
};

// Its banner: HideBanner removes a banner on screen with hide (Success, "banner", "watched").
class FakeBannerModule : public FakeAdModule<Modules::Advertising::BannerModuleImplementor> {
public:
    using FakeAdModule::FakeAdModule;

    bool IsBannerAvailable() const override { return loaded_; }
    void IsBannerAvailable(bool value) override { loaded_ = value; }
    void ShowBanner(const std::string& placementName) override;
    void HideBanner() override;

    int HideCount() const { return hideCount_; }

private:
    int hideCount_ = 0;
};

// A scripted ad network service with a rewarded-video, an interstitial and a banner module (or
// the ones asked for). Its start answers at once with the scripted status (Success unless told),
// or waits until the test calls Report, which may come from any thread.
class FakeAdNetworkService : public Modules::General::Abstraction::IAdvertisingService {
public:
    using AdModule = Modules::General::Abstraction::AdModule;
    using Status = Modules::General::ServicesInitialization::InitializationStatus;
    using IInitializable = Modules::General::ServicesInitialization::IInitializable;

    explicit FakeAdNetworkService(std::string name = "fake", AdModule modules = AdModule::RewardedVideo |
                                                                                AdModule::Interstitial |
                                                                                AdModule::Banner);

    // Script.
    void StartWith(Status status);
    void HoldStart();
    void SetSupported(bool supported) { supported_ = supported; }
    void SetAsync(bool async) { async_ = async; }
    // Reports the start on the calling thread.
    void Report(Status status);

    // The modules; each throws std::logic_error when the service has none of that kind.
    FakeRewardedVideoModule& Rewarded() const;
    FakeInterstitialModule& Interstitial() const;
    FakeBannerModule& Banner() const;

    // Records.
    int InitializeCount() const { return initializeCount_.load(); }
    int PreInitializeCount() const { return preInitializeCount_.load(); }
    // The last consent given, if any.
    std::optional<bool> Consent() const;

    // IAdvertisingService
    System::Event<IInitializable*, Status>& OnServiceInitialized() override { return onServiceInitialized_; }
    bool IsAsyncInitializationEnabled() const override { return async_.load(); }
    void PreInitialize() override { ++preInitializeCount_; }
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;
    bool IsSupportedByCurrentPlatform() const override { return supported_.load(); }
    std::string ServiceName() const override { return name_; }
    const std::vector<std::shared_ptr<Modules::Advertising::IEventAds>>& SupportedAdsModules()
        const override {
        return modules_;
    }

private:
    std::string name_;
    std::vector<std::shared_ptr<Modules::Advertising::IEventAds>> modules_;
    std::shared_ptr<FakeRewardedVideoModule> rewarded_;
    std::shared_ptr<FakeInterstitialModule> interstitial_;
    std::shared_ptr<FakeBannerModule> banner_;
    System::Event<IInitializable*, Status> onServiceInitialized_;
    std::atomic<bool> supported_{true};
    std::atomic<bool> async_{false};
    std::atomic<int> initializeCount_{0};
    std::atomic<int> preInitializeCount_{0};
    mutable std::mutex mutex_;
    std::optional<Status> startStatus_ = Status::Success;
    std::optional<bool> consent_;
};

}  // namespace Testing
