/*
 * Checks the attribution kit in two parts: callbacks raised by the simulator must reach the
 * receiver handed over at set-up, and ad revenue must be kept with a mark that tells whether the
 * module had started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/attribution/AdRevenue.h"
#include "kits/attribution/Attribution.h"
#include "kits/attribution/Simulator.h"
#include "kits/common/Outbox.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::Attribution;

class AttributionKitTest : public Testing::DataFolderFixture {};

TEST_F(AttributionKitTest, TheFourCallbacksReachTheReceiverOnlyAfterASetUp) {
    std::vector<std::string> heard;
    // There is no receiver yet, so this callback is lost and leaves no outbox line either.
    Simulator::RaiseConversionDataSuccess("ignored");
    AttributionReceiver receiver;
    receiver.onConversionDataSuccess = [&](const std::string& d) { heard.push_back("success " + d); };
    receiver.onConversionDataFail = [&](const std::string& d) { heard.push_back("fail " + d); };
    receiver.onAppOpenAttribution = [&](const std::string& d) { heard.push_back("open " + d); };
    receiver.onAppOpenAttributionFailure = [&](const std::string& d) { heard.push_back("open fail " + d); };
    Attribution::InitSdk("devkey-1234", "", receiver);

    Simulator::RaiseConversionDataSuccess("{\"af_status\":\"Organic\"}");
    Simulator::RaiseConversionDataFail("timeout");
    Simulator::RaiseAppOpenAttribution("{}");
    Simulator::RaiseAppOpenAttributionFailure("none");
    EXPECT_EQ(heard, (std::vector<std::string>{"success {\"af_status\":\"Organic\"}", "fail timeout", "open {}",
                                               "open fail none"}));
    const auto lines = Kits::Outbox::Lines("attribution");
    // One line for InitSdk and one for each of the four callbacks raised after it make 5.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["devKey"], "****1234");
    EXPECT_EQ(lines[1]["event"], "onConversionDataSuccess");
}

TEST_F(AttributionKitTest, RevenueBeforeTheModuleStartsIsMarked) {
    // Revenue logged before Start is still recorded, with beforeStart set.
    AdRevenue::LogAdRevenue("net", AdRevenue::kMediationPlatform, 0.5, "USD", {});
    AdRevenue::Start();
    // This is 0.0125 as a float widened to a double. Writing it with fewer digits would shorten it
    // to 0.0125, which the exact comparisons below would catch.
    AdRevenue::LogAdRevenue("net", AdRevenue::kMediationPlatform, 0.012500000186264515, "USD", {});
    const auto revenues = Simulator::Revenues();
    ASSERT_EQ(revenues.size(), 2u);
    EXPECT_TRUE(revenues[0].beforeStart);
    EXPECT_FALSE(revenues[1].beforeStart);
    EXPECT_EQ(revenues[1].revenue, 0.012500000186264515) << "the double is kept";
    EXPECT_EQ(Kits::Outbox::Lines("attribution").back()["revenue"].dump(), "0.012500000186264515");
}

}  // namespace
