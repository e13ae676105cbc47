/*
 * Checks the game's ad settings from the asset to the per-level lookup. Balance values are read
 * from the AdsData asset, with code defaults when it can't be loaded, and the shipped JSON must
 * match those defaults. For rewarded video, the lookup takes one state per level from a
 * placement's main sequence, starting at level 1, and then repeats its loop sequence. Resources is
 * state shared by the whole process, so the fixture clears it around each test, and a test sets
 * its own asset or root afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"
#include "framework/core/contracts/AbTestRvSettings.h"
#include "runtime/Exceptions.h"
#include "services/ads_analytics/AdsData.h"
#include "services/ads_analytics/AdsRewardedVideoPlacementsController.h"
#include "services/ads_analytics/AdvertisingAbTestData.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::Advertising::AdsRewardedVideoPlacementsController;
using Modules::General::Abstraction::AbTestRvSettings;
using Modules::General::Abstraction::AdModule;
using State = Modules::General::Abstraction::RewardedVideoShowingAdsState;

// One letter per level: N None, R Rewarded, F FreeReward.
std::string States(const AdsRewardedVideoPlacementsController& lookup, const std::string& placement,
                   int levels) {
    std::string states;
    // Levels count from 1; the lookup throws for 0 and below.
    for (int level = 1; level <= levels; ++level) {
        // A state without a case here would add no letter, leaving the string shorter than levels,
        // so the comparison would fail.
        switch (lookup.GetPlacementSettings(placement, level).showAdsState) {
            case State::None:
                states += 'N';
                break;
            case State::Rewarded:
                states += 'R';
                break;
            case State::FreeReward:
                states += 'F';
                break;
        }
    }
    return states;
}

// Keys the settings by placement name, so the tests look up exactly what the data object hands
// out.
AdsRewardedVideoPlacementsController LookupOf(const AdvertisingAbTestData& data) {
    AdsRewardedVideoPlacementsController::SettingsMap map;
    for (const auto& entry : data.GetRewardsSettings())
        map.emplace(entry.PlacementName(), entry.RvSettings());
    return AdsRewardedVideoPlacementsController(std::move(map));
}

class AdvertisingAbTestDataTest : public Testing::EngineFixture {
protected:
    // Clearing before the test keeps out assets and roots left by tests that don't use this
    // fixture.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
    }
    // Mirrors the set-up in reverse: Resources is cleared while the base fixture is still in
    // place.
    void TearDown() override {
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(AdvertisingAbTestDataTest, TheGamesRewardedPlacementsOfferTheirStatesLevelByLevel) {
    AdvertisingAbTestData data;
    std::vector<std::string> names;
    for (const auto& entry : data.GetRewardsSettings()) names.push_back(entry.PlacementName());
    EXPECT_EQ(names, (std::vector<std::string>{"ResultCoins", "ResultStars", "Chest", "Bubble", "Lottery"}));

    const AdsRewardedVideoPlacementsController lookup = LookupOf(data);
    struct Case {
        const char* placement;
        // Thirteen levels show the first four states and at least two full repeats after them.
        // Chest, for example, has NFNR at 1 to 4, then NNNR at 5 to 8 and again at 9 to 12.
        const char* levels1to13;
    } cases[] = {
        {"Bubble", "NFNRNNRNNRNNR"},   // rewarded at 4, 7, 10, 13
        {"Chest", "NFNRNNNRNNNRN"},    // rewarded at 4, 8, 12
        {"Lottery", "NFNRRNRNRNRNR"},  // rewarded at 4 and every odd level from 5
        {"ResultCoins", "NNNNNNNNNNNNN"}, {"ResultStars", "NNNNNNNNNNNNN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(States(lookup, c.placement, 13), c.levels1to13) << c.placement;
        // Level 7 is rewarded for Bubble and Lottery and None for the others, yet each gives 50:
        // the reward belongs to the placement's settings and doesn't depend on the state.
        EXPECT_EQ(lookup.GetPlacementSettings(c.placement, 7).reward, 50.0f) << c.placement;
    }
}

TEST_F(AdvertisingAbTestDataTest, TheLookupRunsTheMainSequenceThenLoopsAndRaisesForBadInput) {
    auto settings = [](AbTestRvSettings::States main, AbTestRvSettings::States loop, float reward) {
        auto s = std::make_shared<AbTestRvSettings>();
        s->RewardedMain(std::move(main));
        s->RewardedLoop(std::move(loop));
        s->RewardValue(reward);
        return s;
    };
    const AdsRewardedVideoPlacementsController lookup({
        {"default", std::make_shared<AbTestRvSettings>()},
        {"empty", settings({}, {}, 10.0f)},
        {"loopOnly", settings({}, {State::FreeReward, State::None}, 75.0f)},
        {"mainOnly", settings({State::Rewarded}, {}, 1.0f)},
    });
    EXPECT_EQ(States(lookup, "default", 8), "NFNRRNRN");
    // With both sequences empty the answer is None, so the lookup must not take a remainder by the
    // loop's zero length.
    EXPECT_EQ(States(lookup, "empty", 6), "NNNNNN");
    // Without a main sequence the loop starts at level 1. Level 3 is index 2, and 2 mod 2 = 0
    // gives FreeReward again.
    EXPECT_EQ(States(lookup, "loopOnly", 5), "FNFNF");
    // Level 1 uses up the main sequence, and with no loop to repeat the later levels give None.
    EXPECT_EQ(States(lookup, "mainOnly", 4), "RNNN");
    EXPECT_EQ(lookup.GetPlacementSettings("loopOnly", 3).reward, 75.0f);
    EXPECT_EQ(States(AdsRewardedVideoPlacementsController(
                         {{"d", std::make_shared<AbTestRvSettings>(
                                    AdsRewardedVideoPlacementsController::DefaultRewardSettings())}}),
                     "d", 4),
              "NFNR");

    // The last row is wrong in both ways and gets the placement message, so the name is checked
    // before the level.
    struct Bad {
        const char* placement;
        int level;
        const char* message;
    } bad[] = {
        {"default", 0, "Not valid level for default"},
        {"empty", -3, "Not valid level for empty"},
        {"shop", 1, "Placement shop is not valid"},
        {"shop", 0, "Placement shop is not valid"},
    };
    for (const Bad& b : bad) {
        try {
            lookup.GetPlacementSettings(b.placement, b.level);
            ADD_FAILURE() << b.placement << " " << b.level << " answered";
        } catch (const System::ArgumentException& error) {
            EXPECT_EQ(error.Message(), b.message);
        }
    }
}

TEST_F(AdvertisingAbTestDataTest, GettersFollowTheLiveAssetAndSettersChangeOnlyTheEventSeconds) {
    // The test keeps its own pointer to the registered asset, so it can change fields after the
    // data object exists and see whether the getters read them afresh.
    auto asset = std::make_shared<AdsData>();
    Engine::Resources::Add(AdsData::kResourcePath, asset);
    AdvertisingAbTestData data;
    Modules::Advertising::IInGameAdvertisingAbTestData& rules = data;

    EXPECT_EQ(rules.minLevelForInterstitialShowing(), 3);
    // These values differ from the defaults, such as 7 against 3, so a getter that returned a
    // default would be noticed.
    asset->minLevelForInterstitialShowing = 7;
    asset->minLevelForBannerShowing = 5;
    asset->delayBetweenInterstitials = 45;
    asset->delayBetweenInactivityInterstitials = 12.5f;
    asset->isNeedShow9ChestInterstitial = true;
    asset->isNeedShowInterstitialBeforeResult = false;

    // Each argument differs from what the asset holds, so a setter that stored its value or wrote
    // it to the asset would change a result below.
    rules.minLevelForInterstitialShowing(1);
    rules.minLevelForBannerShowing(1);
    rules.delayBetweenInterstitials(1.0f);
    rules.delayBetweenInactivityInterstitials(1.0f);
    rules.isNeedShow9ChestInterstitial(false);
    rules.isNeedShowInterstitialBeforeResult(true);
    rules.isNeedShowInterstitialAfterSegment(false);

    EXPECT_EQ(rules.minLevelForInterstitialShowing(), 7);
    EXPECT_EQ(rules.minLevelForBannerShowing(), 5);
    EXPECT_EQ(rules.delayBetweenInterstitials(), 45.0f);
    EXPECT_EQ(rules.delayBetweenInactivityInterstitials(), 12.5f);
    EXPECT_TRUE(rules.isNeedShow9ChestInterstitial());
    EXPECT_FALSE(rules.isNeedShowInterstitialBeforeResult());
    EXPECT_TRUE(rules.isNeedShowInterstitialAfterSegment());
    EXPECT_EQ(asset->minLevelForInterstitialShowing, 7);

    using Info = Modules::Advertising::IInGameAdvertisingAbTestData::EventInfo;
    EXPECT_EQ(
        rules.advertisingAvailabilityEventInfo(),
        (Info{{AdModule::RewardedVideo, 10.0f}, {AdModule::Interstitial, 15.0f}, {AdModule::Banner, 5.0f}}));
    // Unlike the setters above, this one takes effect. It replaces the whole set: the
    // RewardedVideo and Interstitial entries are gone, not merged with the new one.
    rules.advertisingAvailabilityEventInfo(Info{{AdModule::Banner, 1.0f}});
    EXPECT_EQ(rules.advertisingAvailabilityEventInfo(), (Info{{AdModule::Banner, 1.0f}}));
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u);
}

TEST_F(AdvertisingAbTestDataTest, AMissingOrBrokenAssetGivesTheCodeDefaultsWithOneWarning) {
    EngineTests::TempFolder temp;
    // The third text is valid JSON, so it gets past the parser and must be turned down for not
    // being an object.
    struct Case {
        const char* name;
        const char* json;  // none: no file
    } cases[] = {{"missing", nullptr}, {"broken", "{ not json"}, {"not an object", "[1, 2]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no loaded asset, no file and an empty log, so neither a value nor
        // a warning can come from the case before.
        Engine::Resources::Reset();
        // In the first case this folder doesn't exist yet; remove_all then returns 0 and doesn't
        // throw.
        std::filesystem::remove_all(temp.Path() / "Resources");
        if (c.json != nullptr)
            EngineTests::WriteText(temp / "Resources" / "AsdBalance" / "AdsData.json", c.json);
        Engine::Resources::SetRoot(temp.Path());
        log().Clear();

        AdvertisingAbTestData data;
        EXPECT_EQ(data.minLevelForInterstitialShowing(), 3);
        EXPECT_EQ(data.minLevelForBannerShowing(), 3);
        EXPECT_EQ(data.delayBetweenInterstitials(), 30.0f);
        EXPECT_TRUE(data.isNeedShowInterstitialBeforeResult());
        EXPECT_TRUE(data.isNeedShowInterstitialAfterSegment());
        EXPECT_FALSE(data.isNeedShowInactivityInterstitial());
        EXPECT_EQ(data.delayBetweenInactivityInterstitials(), 40.0f);
        // Several getters have run by now, so a count of one shows that the failure isn't reported
        // again at each read.
        EXPECT_EQ(log().Count(Engine::LogType::Warning), 1u);
        EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "AsdBalance/AdsData"));
    }
}

TEST_F(AdvertisingAbTestDataTest, TheShippedAssetNamesEveryFieldWithItsCodeDefault) {
    const std::filesystem::path assets = std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets";
    std::ifstream in(assets / "Resources" / "AsdBalance" / "AdsData.json");
    // If the file can't be opened, parse gets no input and throws, so the test fails here.
    const nlohmann::json file = nlohmann::json::parse(in);
    const AdsData d;
    // Whole objects are compared, so a missing key, an extra key or a changed value in the file
    // fails the test. A new AdsData field has to be entered here and in the file together. Numbers
    // compare by value, so 30 in the file equals a float 30.0.
    const nlohmann::json expected = {
        {"minLevelForInterstitialShowing", d.minLevelForInterstitialShowing},
        {"minLevelForBannerShowing", d.minLevelForBannerShowing},
        {"delayBetweenInterstitials", d.delayBetweenInterstitials},
        {"isNeedShowInterstitialAfterResult", d.isNeedShowInterstitialAfterResult},
        {"isNeedShowInterstitialBeforeResult", d.isNeedShowInterstitialBeforeResult},
        {"isNeedShowInterstitialAfterBackground", d.isNeedShowInterstitialAfterBackground},
        {"isNeedShowInactivityInterstitial", d.isNeedShowInactivityInterstitial},
        {"delayBetweenInactivityInterstitials", d.delayBetweenInactivityInterstitials},
        {"isNeedShowSettingsOpenInterstitials", d.isNeedShowSettingsOpenInterstitials},
        {"isNeedShowSettingsCloseInterstitials", d.isNeedShowSettingsCloseInterstitials},
        {"isNeedShowGalleryOpenInterstitials", d.isNeedShowGalleryOpenInterstitials},
        {"isNeedShowGalleryCloseInterstitials", d.isNeedShowGalleryCloseInterstitials},
        {"isNeedShowInGameRestartInterstitial", d.isNeedShowInGameRestartInterstitial},
        {"isNeedShow9ChestInterstitial", d.isNeedShow9ChestInterstitial},
        {"isNeedShowInterstitialAfterSegment", d.isNeedShowInterstitialAfterSegment},
    };
    EXPECT_EQ(file, expected);

    Engine::Resources::SetRoot(assets);
    AdvertisingAbTestData data;
    EXPECT_EQ(data.minLevelForInterstitialShowing(), 3);
    // The code default is 3 as well, so the value alone doesn't prove a load; the log without
    // warnings shows that the fallback wasn't used.
    EXPECT_EQ(log().Count(Engine::LogType::Error) + log().Count(Engine::LogType::Warning), 0u);
}

TEST_F(AdvertisingAbTestDataTest, EmptyRewardSettingsOfferNothing) {
    const auto empty = AdvertisingAbTestData::EmptyRewardSettings();
    // None fills both sequences, so levels 1 to 4 and the loop after them offer nothing, although
    // the reward value stays at 50.
    EXPECT_EQ(empty->RewardedMain(), AbTestRvSettings::States(4, State::None));
    EXPECT_EQ(empty->RewardedLoop(), AbTestRvSettings::States(2, State::None));
    EXPECT_EQ(empty->RewardValue(), 50.0f);
    // This compares pointers, not contents: each call makes a new object, so changing one result
    // leaves the other as it was.
    EXPECT_NE(AdvertisingAbTestData::EmptyRewardSettings(), empty);
}

}  // namespace
