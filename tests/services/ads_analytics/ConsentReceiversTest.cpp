#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ads_analytics/ConsentReceivers.h"

namespace {

using Modules::Advertising::ConsentReceivers;

// The shipped mediation settings name the classes that hear the player's consent; a name
// without a receiver would leave that back end waiting for consent for good.
TEST(ConsentReceiversTest, EveryShippedReceiverNameIsRegisteredAndTheAnalyticsBackEndsHearConsent) {
    std::ifstream file(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets/Resources/QxMediationSettings.json");
    ASSERT_TRUE(file.good());
    const nlohmann::json settings = nlohmann::json::parse(file);
    const auto names = settings.at("consentApiClassesNamesIncludingAssemblies").get<std::vector<std::string>>();
    for (const std::string& name : names) EXPECT_TRUE(ConsentReceivers::Contains(name)) << name;
    for (const char* needed : {"PreBidServiceImplementor", "Tarv.AppEventsAPI", "Tarv.SocialAPI",
                               "Modules.Insight.InsightManager", "Modules.Attribution.AttributionConsent"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
}

}  // namespace
