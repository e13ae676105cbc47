/*
 * Runs the service against the pre-bid kit's simulator and checks what the kit received, not what
 * the service says of itself. A test builds a service from a settings object or from null, calls
 * it, then reads the kit's static state: the recorded outbox lines, the consent value and the
 * initialized flag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kits/common/Outbox.h"
#include "kits/prebid/PreBid.h"
#include "kits/prebid/Simulator.h"
#include "services/ads_analytics/PreBidServiceImplementor.h"
#include "services/ads_analytics/PreBidSettings.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using Modules::Advertising::PreBidServiceImplementor;
using Modules::Advertising::PreBidSettings;
using Kits::PreBid::ConsentStatus;
namespace PreBidKit = Kits::PreBid;

class PreBidServiceTest : public Testing::DataFolderFixture {};

TEST_F(PreBidServiceTest, InitializeStartsTheKitWithTheAppIdAndNamesTheMediationNetworkOutsideDebugBuilds) {
    auto settings = std::make_shared<PreBidSettings>();
    settings->AppId = "prebid-app-id-5e1d";
    PreBidServiceImplementor service(settings);
    service.Initialize();
    std::vector<std::string> calls;
    for (const nlohmann::ordered_json& line : Kits::Outbox::Lines("prebid")) calls.push_back(line["call"]);
    // The whole list is compared, so an extra call, a missing one or a different order fails the
    // test.
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "SetMediationNetwork"})) << "no test mode, no logging";
    EXPECT_TRUE(PreBidKit::PreBid::IsInitialized());
    EXPECT_EQ(PreBidKit::Simulator::MediationNetwork(), PreBidServiceImplementor::kMediationNetwork);
    // The outbox keeps just the last four characters of the id, so the full value never appears in
    // the recorded line.
    EXPECT_EQ(Kits::Outbox::Lines("prebid").front()["appId"], "****5e1d");
}

TEST_F(PreBidServiceTest, ConsentFollowsTheValueGiven) {
    PreBidServiceImplementor service(std::make_shared<PreBidSettings>());
    service.SetUserConsent(false);
    EXPECT_EQ(PreBidKit::Simulator::Consent(), ConsentStatus::ExplicitNo);
    service.SetUserConsent(true);
    EXPECT_EQ(PreBidKit::Simulator::Consent(), ConsentStatus::ExplicitYes);
}

TEST_F(PreBidServiceTest, AMissingSettingsAssetIsAnErrorAndTheKitStaysUnstarted) {
    PreBidServiceImplementor service(nullptr);
    // The error is expected before Initialize() is called, so the constructor has to log it.
    // Initialize() must then cope with null settings without throwing.
    EXPECT_TRUE(log().ContainsError("[PreBidServiceImplementor] Need PreBidSettings to init PreBid"));
    service.Initialize();
    EXPECT_FALSE(PreBidKit::PreBid::IsInitialized());
}

}  // namespace
