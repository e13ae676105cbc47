/*
 * Sends ad reports through the tracker and listens on the shared availability event to see which
 * ones come out. The fixture records each event as a line of text, and the test compares those
 * lines for each ad module. The handler is attached before and removed after each test, since the
 * event outlives the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "services/ads_analytics/AdAnalyticsTracker.h"
#include "services/ads_analytics/CommonEvents.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAdNetwork.h"

namespace {

using Modules::Advertising::AdAnalyticsTracker;
using Modules::Analytics::CommonEvents;
using Modules::General::Abstraction::AdModule;

class AdAnalyticsTrackerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        CommonEvents::AvailabilityCheck.Add(handler);
    }
    void TearDown() override {
        // The handler captures this, so leaving it attached would let a later event call into a
        // destroyed fixture.
        CommonEvents::AvailabilityCheck.Remove(handler);
        EngineFixture::TearDown();
    }

    std::vector<std::string> checks;
    // Kept as a member so that Remove is given the same handler that Add received.
    System::Action<AdModule, std::string, bool> handler{
        [this](AdModule module, std::string placement, bool available) {
            checks.push_back(fmt::format("{} {} {}", ToString(module), placement, available));
        }};
};

TEST_F(AdAnalyticsTrackerTest, AvailabilityChecksReachTheCommonEventExceptForBanners) {
    Testing::FakeAdNetworkService service("net");
    AdAnalyticsTracker tracker;
    // The module word and the event text are separate: RewardedVideo has the word "rewarded" but
    // is logged under its full name. Banner has a word too, yet its availability check must raise
    // no event.
    struct Case {
        AdModule module;
        const char* word;
        std::vector<std::string> checks;
    } cases[] = {
        {AdModule::RewardedVideo, "rewarded", {"RewardedVideo shop true"}},
        {AdModule::Interstitial, "interstitial", {"Interstitial shop true"}},
        {AdModule::Banner, "banner", {}},
        {AdModule::None, "None", {"None shop true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        checks.clear();
        tracker.SendAdAvailabilityCheck(service, c.module, true, "shop", "");
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(AdAnalyticsTracker::ModuleType(c.module), c.word);
        // The other reports reach hooks that do nothing.
        EXPECT_NO_THROW(
            tracker.SendAdRespond(service, c.module, 5, AdAnalyticsTracker::Result::Success, "", "id"));
        EXPECT_NO_THROW(tracker.SendImpressionDataReceive(service, c.module, "net", "{}", "id", 0.5));
    }
    // This call goes past the tracker straight to the event, and shows that an unavailable ad is
    // passed on as well.
    CommonEvents::SendAdAvailabilityCheck("net", AdModule::Interstitial, false, "BeforeResult", "NoInternet");
    EXPECT_EQ(checks.back(), "Interstitial BeforeResult false");
}

}  // namespace
