/*
 * Follows the balance numbers from the JSON asset to the values gameplay reads: a load fills a
 * BalanceData, a provider is made over it, and the provider's getters and per-level formulas are
 * compared with known results. A failed load still hands back usable defaults and reports the
 * trouble through its result and the error log, so the failure tests check both. The current
 * provider and the resource root live outside the fixtures, so teardown has to clear them. The
 * first fixture covers loading and the provider's lifetime, the second the formulas on one level
 * with overrides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/LevelBalanceData.h"
#include "game/shell/BalanceData.h"
#include "game/shell/BalanceDataLoader.h"
#include "game/shell/BalanceDataProvider.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FixedLevelIndex.h"

namespace {

using Code::BalanceData;
using Code::BalanceDataProvider;
using Code::LevelBalanceData;

class BalanceDataTest : public Testing::EngineFixture {
protected:
    // The reset keeps a resource root or an asset left by an earlier test from answering this
    // test's first load.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
    }
    // Clearing the provider matters to other tests too: TheProviderMadeLastIsTheInstance begins by
    // expecting that no instance exists.
    void TearDown() override {
        BalanceDataProvider::Clear();
        Engine::Resources::Reset();
        Engine::Application::Reset();
        EngineFixture::TearDown();
    }

    // Writes the text as the balance asset and points the root at the folder that contains
    // "Resources", not at "Resources" itself. Call it before LoadBalanceData, which takes no path
    // and reads from whatever root is set.
    void UseAssets(const std::string& balanceJson) {
        EngineTests::WriteText(temp / "Resources" / "BalanceData.json", balanceJson);
        Engine::Resources::SetRoot(temp.Path());
    }

    EngineTests::TempFolder temp;
};

TEST_F(BalanceDataTest, TheShippedAssetHoldsEveryFieldWithTheDefaultsOfANewAsset) {
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    const Code::BalanceDataLoad load = Code::LoadBalanceData();
    ASSERT_TRUE(load.found) << load.file;
    // The expected values below equal the defaults, so a field left out of the file would still
    // read correctly. Only this zero count proves that the file itself supplies each one.
    EXPECT_EQ(load.fieldsAtDefault, 0);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);

    const auto provider = BalanceDataProvider::Create(load.data);
    const BalanceDataProvider& p = *provider;
    // Results are widened to double so that one table can hold floats, integers and flags, with
    // true as 1. The comparison is exact, so a fraction such as 0.415f needs its suffix: the
    // double 0.415 is a different number from the widened float.
    struct Case {
        const char* name;
        double value;
        double expected;
    } cases[] = {
        {"FeverModeChance", p.FeverModeChance(), 0.415f},
        {"FeverModeMinLevel", double(p.FeverModeMinLevel()), 1},
        {"FeverModeShapesMin", double(p.FeverModeShapesMin()), 5},
        {"FeverModeShapesMax", double(p.FeverModeShapesMax()), 8},
        {"IsReceivedShapeHighlightingEnabled", double(p.IsReceivedShapeHighlightingEnabled()), 1},
        {"IsCoinsBoxEnabled", double(p.IsCoinsBoxEnabled()), 1},
        {"IsCoinsBoxRewardOnlyForVideo", double(p.IsCoinsBoxRewardOnlyForVideo()), 0},
        {"IsCoinsBoxBubbleEnabled", double(p.IsCoinsBoxBubbleEnabled()), 1},
        {"CoinsBoxExchange", double(p.CoinsBoxExchange()), 5},
        {"CoinsBoxPeriodicReward", double(p.CoinsBoxPeriodicReward()), 30},
        {"CoinsBoxMaxAmount", double(p.CoinsBoxMaxAmount()), 50},
        {"CoinsBoxVideoMultiplier", double(p.CoinsBoxVideoMultiplier()), 2},
        {"CafeUpgradeStartPrice", double(p.CafeUpgradeStartPrice()), 50},
        {"CafeUpgradeDeltaPrice", double(p.CafeUpgradeDeltaPrice()), 75},
        {"StarsForDesertUnlock", double(p.StarsForDesertUnlock()), 15},
        {"InGameKeysChanceAppear", p.InGameKeysChanceAppear(), 1},
        {"InGameKeysCount", double(p.InGameKeysCount()), 1},
        {"IsNeedShowKeysChests", double(p.IsNeedShowKeysChests()), 1},
        {"InGameCoinsChanceAppear", p.InGameCoinsChanceAppear(), 1},
        {"InGameCoinsCount", double(p.InGameCoinsCount()), 1},
        {"InGameCoinsMinLevel", double(p.InGameCoinsMinLevel()), 2},
        {"BarGradeLevel", double(p.BarGradeLevel()), 0},
        {"ItemCoinsPrice", double(p.ItemCoinsPrice()), 500},
        {"VideoCoinsMultiplierOnComplete", double(p.VideoCoinsMultiplierOnComplete()), 2},
        {"WatchAdSpinnerAlways", double(p.WatchAdSpinnerAlways()), 1},
        {"WatchAdNeedCountdown", double(p.WatchAdNeedCountdown()), 1},
        {"GameplaySpeed", p.GameplaySpeed(), 1.5},
        {"IsLotteryEnabled", double(p.IsLotteryEnabled()), 1},
        {"TimesPlayerCanGetAdditionalCard", double(p.TimesPlayerCanGetAdditionalCard()), 4},
        {"LotteryFrequency", double(p.LotteryFrequency()), 3},
        {"CountOfAdditionalPrizes", double(p.CountOfAdditionalPrizes()), 1},
        {"CoinsMultiplierInLottery", double(p.CoinsMultiplierInLottery()), 5},
        {"LotteryCountCardsPerAdShow", double(p.LotteryCountCardsPerAdShow()), 1},
        {"LotteryCountCardsAtStart", double(p.LotteryCountCardsAtStart()), 1},
        {"IsRandomShopItemPurchase", double(p.IsRandomShopItemPurchase()), 1},
        {"CoinsVideoRewardShop", double(p.CoinsVideoRewardShop()), 150},
    };
    // A field added to BalanceData without a row here stops the build, provided kFieldCount is
    // raised with it.
    static_assert(std::size(cases) == BalanceData::kFieldCount);
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

// One wrong type, one good value, one null and one unknown key share a file, to show that a bad
// field does not spoil its neighbours.
TEST_F(BalanceDataTest, ABadFieldIsNamedAndKeepsItsDefault) {
    UseAssets(R"({"coinsBoxMaxAmount": "lots", "gameplaySpeed": 2, "isLotteryEnabled": null, "unknown": 1})");
    const Code::BalanceDataLoad load = Code::LoadBalanceData();
    ASSERT_TRUE(load.found);
    EXPECT_EQ(load.data->coinsBoxMaxAmount, 50);
    EXPECT_EQ(load.data->gameplaySpeed, 2.0f);
    EXPECT_TRUE(load.data->isLotteryEnabled);
    // Only gameplaySpeed was taken from the file. The string, the null and the absent fields all
    // count as defaults, while the unknown key does not change the count.
    EXPECT_EQ(load.fieldsAtDefault, BalanceData::kFieldCount - 1);
    EXPECT_TRUE(log().ContainsError("BalanceData.json"));
    EXPECT_TRUE(log().ContainsError("coinsBoxMaxAmount"));
}

TEST_F(BalanceDataTest, AMissingOrBrokenAssetFallsBackToTheDefaults) {
    struct Case {
        const char* name;
        const char* text;  // null: no file
        const char* error;
    } cases[] = {
        {"missing", nullptr, "is missing"},
        {"not JSON", "{\"feverModeChance\": ", "BalanceData.json"},
        {"not an object", "[1, 2]", "BalanceData.json"},
    };
    // Resetting the resources, the log and the folder for each case stops it from passing on the
    // file or the error of the case before.
    for (const Case& c : cases) {
        Engine::Resources::Reset();
        log().Clear();
        std::filesystem::remove_all(temp / "Resources");
        if (c.text != nullptr)
            UseAssets(c.text);
        else
            Engine::Resources::SetRoot(temp.Path());
        const Code::BalanceDataLoad load = Code::LoadBalanceData();
        EXPECT_FALSE(load.found) << c.name;
        // Data must be present even when found is false, because callers may read it without a
        // check, as the next line does.
        ASSERT_TRUE(load.data) << c.name;
        EXPECT_EQ(load.data->itemCoinsPrice, 500) << c.name;
        EXPECT_EQ(load.fieldsAtDefault, BalanceData::kFieldCount) << c.name;
        EXPECT_TRUE(log().ContainsError(c.error)) << c.name;
    }
}

// Holding first and second in local pointers keeps both providers alive, so the test shows
// replacement by a newer provider and not mere expiry of the old one.
TEST_F(BalanceDataTest, TheProviderMadeLastIsTheInstance) {
    EXPECT_EQ(BalanceDataProvider::Instance(), nullptr);
    auto first = BalanceDataProvider::Create(std::make_shared<BalanceData>());
    auto data = std::make_shared<BalanceData>();
    data->lotteryFrequency = 7;
    auto second = BalanceDataProvider::Create(data);
    EXPECT_EQ(BalanceDataProvider::Instance(), second) << "the earlier provider still lives, but is replaced";
    EXPECT_EQ(BalanceDataProvider::Instance()->LotteryFrequency(), 7);
    // The provider shares the asset and does not copy it, so a change made after Create shows in
    // the getter: 7 becomes 8.
    data->lotteryFrequency = 8;
    EXPECT_EQ(second->LotteryFrequency(), 8) << "reads the asset's current value";

    // A null asset is allowed: the provider logs an error and answers with default values, here
    // 150.
    auto empty = BalanceDataProvider::Create(nullptr);
    EXPECT_EQ(empty->CoinsVideoRewardShop(), 150);
    EXPECT_TRUE(log().ContainsError("no balance data"));
}

// Sets up one level whose main balance gives 2 hits and a time of 10 + 1 x index, plus overrides
// for some indices.
class BalanceFormulaTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto balance = std::make_shared<LevelBalanceData>();
        balance->mainLevelsBalance = {true, 2, 10.0f, 1.0f};
        // Index 4 is listed twice to fix which entry wins. The first gives 20 + 2 x 4 = 28, while
        // the second would give 99 + 9 x 4 = 135. Index 7 has an entry without a balance, so it
        // falls back to the main one: 10 + 7 = 17.
        balance->overrides = {
            {4, LevelBalanceData::LevelBalance{false, 5, 20.0f, 2.0f}},
            {7, std::nullopt},
            {4, LevelBalanceData::LevelBalance{false, 9, 99.0f, 9.0f}},
        };
        level = Engine::GameObject::Create("Level")->AddComponent<Code::LevelAsset>();
        level->levelBalanceData = balance;
        provider = BalanceDataProvider::Create(std::make_shared<BalanceData>());
    }
    void TearDown() override {
        BalanceDataProvider::Clear();
        EngineFixture::TearDown();
    }

    Code::LevelAsset* level = nullptr;
    std::shared_ptr<BalanceDataProvider> provider;
};

TEST_F(BalanceFormulaTest, TimeToFinishGrowsWithTheLevelIndexAndHonoursOverrides) {
    struct Case {
        int index;
        float time;
        int hits;
    } cases[] = {
        {0, 10.0f, 2},   // the start length alone
        {4, 28.0f, 5},   // the first override for 4: 20 + 2 x 4
        {5, 15.0f, 2},   // no override: 10 + 1 x 5
        {7, 17.0f, 2},   // an override without a balance falls back
    };
    // Supplies the level index while it is in scope; the provider receives only the level, so the
    // index has to come from here.
    Testing::ScopedLevelIndex index;
    for (const Case& c : cases) {
        index.Set(c.index);
        EXPECT_FLOAT_EQ(provider->GetTimeToFinish(level), c.time) << c.index;
        EXPECT_EQ(provider->GetNonFatalHitsNumber(level), c.hits) << c.index;
    }
    // Confirms that the results came through the index source and not from some other index.
    EXPECT_GT(index.Source().Reads(), 0);
}

// With index 0 the growth term vanishes, leaving the start length of 10.
TEST_F(BalanceFormulaTest, WithoutALevelIndexSourceTheIndexIsZero) {
    EXPECT_FLOAT_EQ(provider->GetTimeToFinish(level), 10.0f);
}

// Both failures return zero and log, but with different texts, so a level lacking its asset can be
// told from a null level.
TEST_F(BalanceFormulaTest, ALevelWithoutBalanceIsAnErrorAndZero) {
    level->levelBalanceData.reset();
    EXPECT_EQ(provider->GetTimeToFinish(level), 0.0f);
    EXPECT_TRUE(log().ContainsError("no balance asset"));
    log().Clear();
    EXPECT_EQ(provider->GetNonFatalHitsNumber(nullptr), 0);
    EXPECT_TRUE(log().ContainsError("no level"));
}

}  // namespace
