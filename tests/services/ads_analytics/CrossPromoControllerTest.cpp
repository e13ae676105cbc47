/*
 * Checks the cross-promotion controller's daily count of interstitials, kept in two preferences:
 * the times shown and the time of the first show. The count's day begins with a first show and is
 * cleared once more than 86400 seconds have passed. A fake network raises its show event at once,
 * while the tests raise the hide event by hand, and that is when a started show answers its
 * callback. The manual clock makes the times exact.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "services/ads_analytics/CrossPromoController.h"
#include "services/ads_analytics/CrossPromoModuleImplementor.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAdTracker.h"

namespace {

using Modules::Advertising::CrossPromoController;
using Modules::General::HelperClasses::CustomPrefs;
using Result = Modules::General::Abstraction::AdActionResultType;
using Status = Modules::General::ServicesInitialization::InitializationStatus;

constexpr int kStart = 1704067200;  // the manual clock's start, 2024-01-01 00:00:00 UTC

// A cross-promotion network whose interstitial shows at once.
class CrossPromoNetwork : public Modules::General::Abstraction::IAdvertisingService {
public:
    class Module : public Modules::Advertising::CrossPromoModuleImplementor {
    public:
        using CrossPromoModuleImplementor::CrossPromoModuleImplementor;
        bool IsInterstitialAvailable() const override { return loaded; }
        void IsInterstitialAvailable(bool value) override { loaded = value; }
        // The show event is raised inside the call, so the controller has already counted the show
        // when its own ShowInterstitial returns. Nothing here raises the hide event, which leaves
        // the ad showing until a test does so.
        void ShowInterstitial() override {
            ++shows;
            Invoke_OnAdShow(Result::Success, 0, "", "promo");
        }
        bool loaded = true;
        int shows = 0;
    };

    // Members are initialized in the order of their declaration, so module must stay declared
    // before modules, which copies its pointer. The module receives a raw pointer to this network.
    CrossPromoNetwork() : module(std::make_shared<Module>(this)), modules{module} {}

    System::Event<Modules::General::ServicesInitialization::IInitializable*, Status>& OnServiceInitialized()
        override {
        return initialized;
    }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool) override {}
    // Success is raised synchronously, so only handlers added before this call hear it.
    void Initialize() override { initialized.Raise(this, Status::Success); }
    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "crosspromo"; }
    const std::vector<std::shared_ptr<Modules::Advertising::IEventAds>>& SupportedAdsModules()
        const override {
        return modules;
    }

    System::Event<Modules::General::ServicesInitialization::IInitializable*, Status> initialized;
    std::shared_ptr<Module> module;
    std::vector<std::shared_ptr<Modules::Advertising::IEventAds>> modules;
};

class CrossPromoControllerTest : public Testing::EngineFixture {
protected:
    // The controller is initialized first so that it is already listening when the network reports
    // Success. In the other order the report would be missed.
    void Start() {
        controller.Initialize({network}, std::make_shared<Testing::RecordingAdTracker>());
        network->Initialize();
    }
    int TimesShown() { return CustomPrefs::GetInt(CrossPromoController::InterstitialTimesShownKey, 0); }
    // The default of -1 means that no day has started, since it cannot be confused with a real
    // start time.
    int FirstShown() { return CustomPrefs::GetInt(CrossPromoController::InterstitialFirstShownKey, -1); }

    std::shared_ptr<CrossPromoNetwork> network = std::make_shared<CrossPromoNetwork>();
    CrossPromoController controller;
};

TEST_F(CrossPromoControllerTest, AvailabilityChecksWriteNothingWhileNoDayHasStarted) {
    Start();
    // Counting starts after the set-up, so writes made while starting do not blur the result.
    prefs().ResetCounts();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(controller.IsInterstitialAvailable("DefaultCrossPromo"));
    // Three days pass without a show. As no day was ever started, there is nothing to expire and
    // nothing may be written.
    clock().Advance(System::TimeSpan::FromDays(3));
    controller.UpdateInterstitialDailyData();
    EXPECT_EQ(prefs().WriteCount(), 0);
    EXPECT_EQ(prefs().SaveCount(), 0);
    EXPECT_EQ(TimesShown(), 0);
}

TEST_F(CrossPromoControllerTest, TheDayStartsWithItsFirstShowAndRestartsAfter86400Seconds) {
    Start();
    std::vector<Result> answers;
    const auto record = System::Action<Result>([&answers](Result r) { answers.push_back(r); });

    controller.ShowInterstitial("DefaultCrossPromo", record);
    EXPECT_EQ(TimesShown(), 1);
    EXPECT_EQ(FirstShown(), kStart);
    // Hiding ends the show and answers the callback with Skip. Without it the next request would
    // be refused because an ad is still showing.
    network->module->Invoke_OnAdHide(Result::Skip, "", "promo", "", "watched", {});
    clock().Advance(System::TimeSpan::FromHours(5));
    controller.ShowInterstitial("DefaultCrossPromo", record);
    network->module->Invoke_OnAdHide(Result::Skip, "", "promo", "", "watched", {});
    // Five hours later the same day still runs: the count rises from 1 to 2 and the first-show
    // time stays at kStart.
    EXPECT_EQ(TimesShown(), 2);
    EXPECT_EQ(FirstShown(), kStart);
    EXPECT_EQ(answers, (std::vector<Result>{Result::Skip, Result::Skip}));

    // Exactly a day after the first show the day still runs; a second later it is over.
    clock().SetUtcNow(System::DateTime(2024, 1, 2, 0, 0, 0, System::DateTimeKind::Utc));
    controller.UpdateInterstitialDailyData();
    EXPECT_EQ(TimesShown(), 2);
    clock().Advance(System::TimeSpan::FromSeconds(1));
    prefs().ResetCounts();
    controller.UpdateInterstitialDailyData();
    EXPECT_EQ(TimesShown(), 0);
    EXPECT_EQ(FirstShown(), -1);
    // Clearing the day costs exactly two writes, one for each preference, and does not force a
    // save.
    EXPECT_EQ(prefs().WriteCount(), 2);
    EXPECT_EQ(prefs().SaveCount(), 0);

    controller.ShowInterstitial("DefaultCrossPromo", record);
    EXPECT_EQ(TimesShown(), 1);
    // The new day is dated by its own first show: 86400 seconds up to midnight plus the one second
    // added.
    EXPECT_EQ(FirstShown(), kStart + 86401);
}

TEST_F(CrossPromoControllerTest, AShowIsRefusedWithoutEntriesWhileShowingOrWithoutAnAd) {
    std::vector<Result> answers;
    const auto record = System::Action<Result>([&answers](Result r) { answers.push_back(r); });
    controller.ShowInterstitial("DefaultCrossPromo", record);  // not started
    Start();
    network->module->loaded = false;
    controller.ShowInterstitial("DefaultCrossPromo", record);
    network->module->loaded = true;
    // This request succeeds, so it gives no answer yet. The four requests therefore yield three
    // refusals: not started, no ad and already showing.
    controller.ShowInterstitial("DefaultCrossPromo", record);
    controller.ShowInterstitial("DefaultCrossPromo", record);  // showing
    EXPECT_EQ(answers,
              (std::vector<Result>{Result::NotAvailable, Result::NotAvailable, Result::NotAvailable}));
    EXPECT_EQ(network->module->shows, 1);
    EXPECT_EQ(TimesShown(), 1);
    network->module->Invoke_OnAdHide(Result::Skip, "", "promo", "", "watched", {});
    EXPECT_EQ(answers.back(), Result::Skip);
    // The fourth answer comes from the hide event, which answers the one show that was started
    // exactly once.
    EXPECT_EQ(answers.size(), 4u);
}

}  // namespace
