/*
 * Checks the start-up, event and purchase calls of the social kit against the simulator's records
 * and the outbox. Init normally runs its callback before returning, but the simulator can hold it,
 * and then the waiting callbacks run together on CompleteInit. The held case needs a simulator
 * reset first, since a started kit completes new starts immediately.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "kits/common/Outbox.h"
#include "kits/social/Simulator.h"
#include "kits/social/Social.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using namespace Kits::Social;
using Json = nlohmann::ordered_json;

class SocialKitTest : public Testing::DataFolderFixture {};

SocialInitOptions Options() {
    SocialInitOptions options;
    options.appId = "123456789012345";
    options.clientToken = "0123456789abcdef0123456789abcdef";
    return options;
}

TEST_F(SocialKitTest, AStartCompletesAtOnceUnlessHeld) {
    int completed = 0;
    Social::Init(Options(), [&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Social::IsInitialized());

    // The reset makes the kit count as not started again. The local counter is not touched, so it
    // carries on from 1.
    Simulator::Reset();
    Simulator::HoldInit(true);
    Social::Init(Options(), [&] { ++completed; });
    Social::Init(Options(), [&] { ++completed; });
    EXPECT_EQ(completed, 1) << "held";
    EXPECT_FALSE(Social::IsInitialized());
    Simulator::CompleteInit();
    // Each Init call keeps its own callback, so the count goes from 1 to 3.
    EXPECT_EQ(completed, 3) << "both waiting starts complete";
    EXPECT_TRUE(Social::IsInitialized());
    Social::Init(Options(), [&] { ++completed; });
    EXPECT_EQ(completed, 4) << "once started, a start completes at once although held";
}

TEST_F(SocialKitTest, EventsAndPurchasesAreKeptAndTheTokenIsMasked) {
    // A null completion callback is accepted, and the completion is still logged as an event.
    Social::Init(Options(), nullptr);
    Social::ActivateApp();
    Social::LogAppEvent("ad_revenue_mediation", 0.01, Json{{"sn_currency", "USD"}});
    Social::LogPurchase(0.009, "USD", Json{{"sn_num_items", 9}});

    EXPECT_EQ(Simulator::Activations(), 1);
    ASSERT_EQ(Simulator::AppEvents().size(), 1u);
    EXPECT_EQ(Simulator::AppEvents()[0].valueToSum, 0.01);
    ASSERT_EQ(Simulator::Purchases().size(), 1u);
    EXPECT_EQ(Simulator::Purchases()[0].currency, "USD");
    const std::vector<Json> lines = Kits::Outbox::Lines("social");
    // Init accounts for two lines, the call and its InitComplete event; the activation, app event
    // and purchase add one each.
    ASSERT_EQ(lines.size(), 5u);
    // Masking reaches nested fields and keeps the last four characters, while the app id beside it
    // is written in full.
    EXPECT_EQ(lines[0]["options"]["clientToken"], "****cdef") << "masked inside the options object";
    EXPECT_EQ(lines[0]["options"]["appId"], "123456789012345");
    EXPECT_EQ(lines[1]["event"], "InitComplete");
}

}  // namespace
