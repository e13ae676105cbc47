/*
 * Checks the shipped settings of the shop, the options panel and the rate-us prompt against fixed
 * expectations. The fixture points the resource root at the source tree's assets for each test and
 * puts the earlier root back afterwards. Typed settings are loaded through Resources, while the
 * box list and the translations are read as plain JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/metagame/OptionsPanelTemplate.h"
#include "game/metagame/RateUsConfiguration.h"
#include "game/metagame/RateUsSettings.h"
#include "game/metagame/RateUsTemplates.h"
#include "game/metagame/ShopLook.h"
#include "game/metagame/ShopTemplates.h"
#include "tests/support/EngineFixture.h"

namespace {

using AssetType = Code::ContentAsset::AssetType;

// The shipped settings of the shop, the options panel and rate-us, read from assets/.
class AuthoredWindowsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The root outlives the test, so without this copy later tests would go on loading the
        // shipped assets.
        previous_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(Assets());
        // Drops settings cached under another root, so that Instance reads from assets. TearDown
        // clears the cache again to keep these settings out of later tests.
        Code::RateUsSettings::ResetCache();
    }
    void TearDown() override {
        Code::RateUsSettings::ResetCache();
        Engine::Resources::SetRoot(previous_);
        EngineFixture::TearDown();
    }
    static std::filesystem::path Assets() { return std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets"; }
    static nlohmann::json Read(const std::string& relative) {
        std::ifstream in(Assets() / relative);
        // A missing or malformed file makes parse throw, which fails the test instead of giving
        // empty data.
        return nlohmann::json::parse(in);
    }

    std::filesystem::path previous_;
};

TEST_F(AuthoredWindowsTest, TheShopHasItsFourTabsAndNineCellPages) {
    const auto look = Engine::Resources::Load<Code::ShopLook>(Code::ShopTemplates::kShopBox);
    ASSERT_TRUE(look);
    std::vector<AssetType> types;
    for (const auto& tab : look->tabs) types.push_back(tab.assetsType);
    // Whole vectors are compared, so the order of the tabs counts too.
    EXPECT_EQ(types, (std::vector<AssetType>{AssetType::Valve, AssetType::CreamSkin, AssetType::Confiture, AssetType::Shape}));
    EXPECT_EQ(look->bannedOpenningTypes, std::vector<AssetType>{AssetType::Shape});
    // Only the product is fixed: 3 by 3 passes, and so would 9 by 1.
    EXPECT_EQ(look->columnsNum * look->rowsNum, 9);
}

TEST_F(AuthoredWindowsTest, RateUsPromptsFromTheThirdLevelOnceADayAtOurOwnAddresses) {
    const auto configuration = Engine::Resources::Load<Code::RateUsConfiguration>(Code::RateUsConfiguration::kPath);
    ASSERT_TRUE(configuration);
    EXPECT_EQ(configuration->MinLevelToShow, 2);
    // 24 * 60 * 60 seconds, one day.
    EXPECT_EQ(configuration->MinTimeForReShowing, 86400);
    const auto settings = Code::RateUsSettings::Instance();
    for (const std::string& url : {settings->urlIOS, settings->urlAndroid, settings->urlStoreFour})
        EXPECT_NE(url.find(".example.com/"), std::string::npos) << url;
    const auto panel = Engine::Resources::Load<Code::OptionsPanelLook>(Code::OptionsPanelTemplate::kPath);
    ASSERT_TRUE(panel);
    // With position 0, rfind can match only at the start, which makes this a prefix test.
    EXPECT_EQ(panel->policyPage.rfind("https://", 0), 0u);
    EXPECT_NE(panel->policyPage.find(".example.com/policy"), std::string::npos);
}

TEST_F(AuthoredWindowsTest, TheBoxesAreConfiguredAndTheirLabelsTranslated) {
    const auto ui = Read("Resources/Configs/UI/UIConfig.json");
    std::set<std::string> boxes(ui["messageBoxes"].begin(), ui["messageBoxes"].end());
    EXPECT_TRUE(boxes.count(Code::ShopTemplates::kShopBox));
    EXPECT_TRUE(boxes.count(Code::RateUsTemplates::kRateUsBox));

    std::set<std::string> english;
    const auto localization = Read("Resources/SystemInstantiator/Localization.json");
    // A key without an EN text stays out of the set, so a label translated only into other
    // languages fails below.
    for (const auto& item : localization["items"])
        if (item["texts"].contains("EN")) english.insert(item["key"].get<std::string>());
    const auto look = Engine::Resources::Load<Code::ShopLook>(Code::ShopTemplates::kShopBox);
    ASSERT_TRUE(look);
    // Titles come from the loaded settings, so a new tab is covered by itself; the labels below
    // are listed by hand and need a new entry for each new label.
    for (const auto& tab : look->tabs) EXPECT_TRUE(english.count(tab.title)) << tab.title;
    for (const char* key : {"label_shop", "label_open_now", "label_no_video", "label_settings", "label_vibration",
                            "label_sound", "label_music", "label_terms_and_privacy", "label_privacy_options",
                            "label_rate_us", "label_rate_us_title", "label_rate_us_text", "label_rate"})
        EXPECT_TRUE(english.count(key)) << key;
}

}  // namespace
