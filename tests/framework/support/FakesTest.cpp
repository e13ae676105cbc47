/*
 * Pins down how three test doubles answer: an advertising manager, a service started through
 * callbacks and an analytics service with a scripted status. The tests set up the answer, make the
 * call, then compare what callbacks and events pushed into local lists. Queued results, held shows
 * and answer modes must be in place before the call they affect.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/FakeAdvertisingManager.h"
#include "tests/support/FakeInitializableService.h"
#include "tests/support/RecordingAnalyticsService.h"

using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::ServicesInitialization::InitializationStatus;

TEST(FakeAdvertisingManagerTest, SuccessfulFullScreenShowRaisesShowThenHideThenCallback) {
    Testing::FakeAdvertisingManager ads;
    std::vector<std::string> order;
    // The suffix samples IsFullScreenAdShowing during the event: the ad already counts as showing
    // when show is raised and no longer does when hide is raised.
    ads.OnAdShow().Add([&](AdModule, AdActionResultType) { order.push_back(ads.IsFullScreenAdShowing() ? "show+" : "show-"); });
    ads.OnAdHide().Add([&](AdModule, AdActionResultType) { order.push_back(ads.IsFullScreenAdShowing() ? "hide+" : "hide-"); });
    // A queued result serves one show: the first request takes NotAvailable and raises neither
    // event, the second finds the queue empty and ends in Success.
    ads.QueueShowResult(AdModule::RewardedVideo, AdActionResultType::NotAvailable);

    ads.TryShowAdByModule(AdModule::RewardedVideo, "shop", [&](AdActionResultType r) { order.push_back(ToString(r)); });
    ads.TryShowAdByModule(AdModule::RewardedVideo, "shop", [&](AdActionResultType r) { order.push_back(ToString(r)); });

    EXPECT_EQ(order, (std::vector<std::string>{"NotAvailable", "show+", "hide-", "Success"}));
    EXPECT_EQ(ads.ShowRequests().size(), 2u);
}

TEST(FakeAdvertisingManagerTest, AvailabilityTableAndHeldShows) {
    Testing::FakeAdvertisingManager ads;
    ads.SetAvailable(AdModule::Interstitial, true);
    // The placement entry wins over the module-wide one set above, for this placement alone.
    ads.SetAvailable(AdModule::Interstitial, "Inactivity", false);
    EXPECT_TRUE(ads.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "BeforeResult"));
    EXPECT_FALSE(ads.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Inactivity"));
    // One available module does not make a combined mask available: Banner was never enabled.
    EXPECT_FALSE(ads.IsAdModuleByPlacementAvailable(AdModule::Interstitial | AdModule::Banner, "BeforeResult"));

    // A held request stays pending, and its callback runs from FinishPendingShow with the result
    // given there.
    ads.HoldShows(true);
    std::vector<AdActionResultType> results;
    ads.TryShowAdByModule(AdModule::Interstitial, "BeforeResult", [&](AdActionResultType r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    ASSERT_EQ(ads.PendingShowCount(), 1u);
    ads.FinishPendingShow(AdActionResultType::Skip);
    EXPECT_EQ(results, (std::vector<AdActionResultType>{AdActionResultType::Skip}));
}

TEST(FakeInitializableServiceTest, AnswersAtOnceOrLaterFromAnotherThread) {
    Testing::FakeInitializableService service("later");
    service.AnswerLater();
    std::vector<InitializationStatus> errors;
    std::thread::id completedOn;
    service.InitializeService(nullptr, [&] { completedOn = std::this_thread::get_id(); },
                              [&](Modules::General::InitializationQueue::IInitializableService* s, InitializationStatus st) {
                                  EXPECT_EQ(s, &service);
                                  errors.push_back(st);
                              });
    EXPECT_EQ(service.InitializeCount(), 1);
    std::thread worker([&] { service.ReportComplete(); });
    // Read the id before join, because a joined thread reports the default id. The join also makes
    // the worker's write to completedOn visible to the check.
    const auto workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(completedOn, workerId);

    service.AnswerAtOnceWithError(InitializationStatus::Warning);
    service.InitializeService(nullptr, nullptr, [&](auto*, InitializationStatus st) { errors.push_back(st); });
    // A single Warning also shows that the first, successful initialization reported no error.
    EXPECT_EQ(errors, (std::vector<InitializationStatus>{InitializationStatus::Warning}));
}

TEST(RecordingAnalyticsServiceTest, ReportsScriptedStatusOnInitialize) {
    Testing::RecordingAnalyticsService service(InitializationStatus::Failed);
    std::vector<InitializationStatus> reports;
    // Subscribe before Initialize, since the status is reported during that call.
    service.OnServiceInitialized().Add([&](Modules::General::ServicesInitialization::IInitializable* s,
                                           InitializationStatus st) {
        EXPECT_EQ(s, &service);
        reports.push_back(st);
    });
    service.SetUserConsent(true);
    service.Initialize();
    EXPECT_EQ(reports, (std::vector<InitializationStatus>{InitializationStatus::Failed}));
    EXPECT_EQ(service.Consent(), true);
}
