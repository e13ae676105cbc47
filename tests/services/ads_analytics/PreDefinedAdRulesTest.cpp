/*
 * Checks the built-in ad rules by asking the placements controller whether a module may show at a
 * placement. The fixture registers the rules once; after that a test changes the facts and the
 * AdsData asset in place and asks again, so the rules must read both at the time of the question
 * and not when they are registered. Most tests walk a table of conditions and expected answers.
 * The facts object also counts cross-promotion reads and daily updates, which shows which data a
 * rule touched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "framework/core/contracts/AdPlacementType.h"
#include "runtime/Exceptions.h"
#include "services/ads_analytics/AdAvailabilityParametersLib.h"
#include "services/ads_analytics/AdPlacementsController.h"
#include "services/ads_analytics/AdsData.h"
#include "services/ads_analytics/AdvertisingAbTestData.h"
#include "services/ads_analytics/IAdRulesFacts.h"
#include "services/ads_analytics/PreDefinedAdRules.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::Advertising::AdAvailabilityParametersLib;
using Modules::Advertising::AdPlacementsController;
using Modules::Advertising::IInGameAdvertisingAbTestData;
using Modules::Advertising::PreDefinedAdRules;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::ICrossPromoAdvertisingAbTestData;
using Placement = Modules::General::Abstraction::AdPlacementType;

// Keeps the three values in public fields, so a test can change them after the rules are
// registered. With the defaults and no interstitial shown yet, a loaded cross-promotion may show:
// the first show number is 1 and none of the day's 3 is used.
class CrossPromoData : public ICrossPromoAdvertisingAbTestData {
public:
    int xPromoIntersititalPresentationOffset() const override { return offset; }
    void xPromoIntersititalPresentationOffset(int value) override { offset = value; }
    int xPromoInterstitialMaxPerDay() const override { return maxPerDay; }
    void xPromoInterstitialMaxPerDay(int value) override { maxPerDay = value; }
    int xPromoFirstInterstitialShowNumber() const override { return firstShowNumber; }
    void xPromoFirstInterstitialShowNumber(int value) override { firstShowNumber = value; }

    int offset = 0;
    int maxPerDay = 3;
    int firstShowNumber = 1;
};

// The advertising manager's facts as plain values; the rules read the game's AB record.
class Facts : public Modules::Advertising::IAdRulesFacts {
public:
    // The AB record may be null only while nobody calls InGameAbTestData(), which dereferences it.
    // NoAbData below passes null and overrides that getter to throw instead.
    explicit Facts(std::shared_ptr<AdvertisingAbTestData> abData) : ab(std::move(abData)) {}

    bool IsFullScreenAdShowing() const override { return fullScreen; }
    bool IsAdLocked(AdModule module) const override { return locked.count(module) > 0; }
    bool IsBannerLoaded(const std::string&) override { return bannerLoaded; }
    bool IsRewardedVideoLoaded() override { return videoLoaded; }
    bool IsCrossPromoInterstitialAvailable(const std::string&) override { return crossPromoAd; }
    bool IsInterstitialDelayEnded() const override { return delayEnded; }
    int CurrentPlayerLevel() const override { return level; }
    bool IsPersonalDataDeleted() const override { return personalDataDeleted; }
    float InactivityTime() const override { return inactivity; }
    bool ForceShowInactivityInterstitial() const override { return force; }
    int InterstitialTimesShown() const override { return timesShown; }
    const IInGameAdvertisingAbTestData& InGameAbTestData() const override { return *ab; }
    bool HasCrossPromoAbTestData() const override { return crossPromo != nullptr; }
    const ICrossPromoAdvertisingAbTestData& CrossPromoAbTestData() const override {
        // Counted before the null check, so an attempt to read missing data is recorded even if a
        // caller catches the exception. The counter is mutable because this getter is const.
        ++crossPromoReads;
        if (!crossPromo) throw System::InvalidOperationException("Empty value for advertisingAbTestData.");
        return *crossPromo;
    }
    void UpdateCrossPromoDailyData() override { ++dailyUpdates; }
    int CrossPromoInterstitialsShownToday() const override { return shownToday; }

    std::shared_ptr<AdvertisingAbTestData> ab;
    bool fullScreen = false;
    std::set<AdModule> locked;
    bool bannerLoaded = true;
    bool videoLoaded = true;
    bool crossPromoAd = false;
    bool delayEnded = true;
    int level = 10;
    bool personalDataDeleted = false;
    float inactivity = 0.0f;
    bool force = false;
    int timesShown = 0;
    std::shared_ptr<CrossPromoData> crossPromo;
    int shownToday = 0;
    mutable int crossPromoReads = 0;
    int dailyUpdates = 0;
};

// Owns the asset, the facts and the filled rule tables. Members are destroyed in reverse order, so
// the tables go before the facts their rules consult; keep the facts declared above them.
class PreDefinedAdRulesTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        // The fill functions below are not given the asset, so the resource path is how its values
        // reach the rules. Tests must change this same object, with *asset = AdsData() for
        // instance; pointing the member at a new object would leave the registered one in use.
        Engine::Resources::Add(AdsData::kResourcePath, asset);
        // The order matters: the placements are filled from the parameter library, so both
        // parameter steps come first, and within each pair the base set precedes the additions.
        PreDefinedAdRules::FillBaseAvailabilityParameters(lib, facts);
        PreDefinedAdRules::FillAvailabilityParameters(lib, facts);
        PreDefinedAdRules::FillBasePlacements(placements, lib);
        PreDefinedAdRules::FillPlacements(placements, lib, facts);
    }
    void TearDown() override {
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }

    bool Available(AdModule module, const std::string& placement) {
        return placements.IsAdModuleByPlacementAvailable(module, placement);
    }

    std::shared_ptr<AdsData> asset = std::make_shared<AdsData>();
    Facts facts{std::make_shared<AdvertisingAbTestData>()};
    AdAvailabilityParametersLib lib;
    AdPlacementsController placements;
};

// Every built-in interstitial placement, with its AB switch and whether it is held by the delay
// since the last full-screen ad and the minimum level.
struct InterstitialPlacement {
    const char* name;
    // Null for a placement that has no switch in the asset. It must be tested before use, because
    // applying a null member pointer is undefined behaviour.
    bool AdsData::*flag;
    // Picks which expected answer of a condition applies: held when true, free when false.
    bool heldByDelayAndLevel;
};
// Two kinds of row differ from the rest. The two default placements have no switch, and NineChests
// together with the default without limits ignores the delay and the minimum level. A new built-in
// placement needs a row here to be covered by the table test.
const InterstitialPlacement kInterstitials[] = {
    {Placement::DefaultPlacement, nullptr, true},
    {Placement::DefaultPlacementWithoutTimeAndMinLevelLimit, nullptr, false},
    {Placement::NineChests, &AdsData::isNeedShow9ChestInterstitial, false},
    {Placement::GalleryOpen, &AdsData::isNeedShowGalleryOpenInterstitials, true},
    {Placement::GalleryClose, &AdsData::isNeedShowGalleryCloseInterstitials, true},
    {Placement::SettingsOpen, &AdsData::isNeedShowSettingsOpenInterstitials, true},
    {Placement::SettingsClose, &AdsData::isNeedShowSettingsCloseInterstitials, true},
    {Placement::Background, &AdsData::isNeedShowInterstitialAfterBackground, true},
    {Placement::Inactivity, &AdsData::isNeedShowInactivityInterstitial, true},
    {Placement::InGameRestart, &AdsData::isNeedShowInGameRestartInterstitial, true},
    {Placement::BeforeResult, &AdsData::isNeedShowInterstitialBeforeResult, true},
    {Placement::AfterResult, &AdsData::isNeedShowInterstitialAfterResult, true},
    {Placement::NextLevelSegment, &AdsData::isNeedShowInterstitialAfterSegment, true},
};

// Crosses every placement with every condition: 13 placements by 10 conditions, less the 2
// switch-off pairs for placements without a switch, gives 128 checks. Each pair starts from fresh
// state, so one condition at a time closes the placement.
TEST_F(PreDefinedAdRulesTest,
       EveryInterstitialPlacementFollowsItsSwitchDelayLevelFullScreenLockAndPersonalData) {
    struct Condition {
        const char* name;
        // A plain function pointer and not std::function, because the loop compares it with
        // switchOff. The lambdas convert to it only as long as they capture nothing.
        void (*apply)(Facts&, AdsData&, const InterstitialPlacement&);
        // Expected answer for a placement held by the delay and level, and for one that is not.
        bool held;
        bool free;
    };
    // Named outside the table so the loop can recognise this condition and skip it when the
    // placement's flag is null, which the lambda would otherwise dereference.
    void (*const switchOff)(Facts&, AdsData&, const InterstitialPlacement&) =
        [](Facts&, AdsData& d, const InterstitialPlacement& p) { d.*p.flag = false; };
    const Condition conditions[] = {
        {"everything allows", [](Facts&, AdsData&, const InterstitialPlacement&) {}, true, true},
        {"switch off", switchOff, false, false},
        {"delay running", [](Facts& f, AdsData&, const InterstitialPlacement&) { f.delayEnded = false; },
         false, true},
        {"level at the minimum",
         [](Facts& f, AdsData& d, const InterstitialPlacement&) {
             // The minimum itself is not enough: a level equal to it keeps held placements closed,
             // and the next condition shows that one level more opens them.
             f.level = d.minLevelForInterstitialShowing;
         },
         false, true},
        {"level one above",
         [](Facts& f, AdsData& d, const InterstitialPlacement&) {
             f.level = d.minLevelForInterstitialShowing + 1;
         },
         true, true},
        {"level 1", [](Facts& f, AdsData&, const InterstitialPlacement&) { f.level = 1; }, false, true},
        {"full-screen ad", [](Facts& f, AdsData&, const InterstitialPlacement&) { f.fullScreen = true; },
         false, false},
        {"interstitials locked",
         [](Facts& f, AdsData&, const InterstitialPlacement&) { f.locked.insert(AdModule::Interstitial); },
         false, false},
        {"other modules locked",
         [](Facts& f, AdsData&, const InterstitialPlacement&) {
             f.locked = {AdModule::Banner, AdModule::RewardedVideo};
         },
         true, true},
        {"personal data deleted",
         [](Facts& f, AdsData&, const InterstitialPlacement&) { f.personalDataDeleted = true; }, false,
         false},
    };
    for (const InterstitialPlacement& placement : kInterstitials) {
        for (const Condition& condition : conditions) {
            if (condition.apply == switchOff && placement.flag == nullptr) continue;  // no switch to turn off
            SCOPED_TRACE(testing::Message() << placement.name << ", " << condition.name);
            *asset = AdsData();
            // The switch is turned on explicitly, so the result does not depend on which switches
            // the asset has on by default.
            if (placement.flag != nullptr) (*asset).*placement.flag = true;
            // Assigning into the existing object returns every fact and counter to its default
            // while keeping its address, which the registered rules still use. The AB record is
            // carried over, since the constructor needs one.
            facts = Facts(facts.ab);
            // Exactly the required delay, which is enough, so the Inactivity placement answers
            // like the other held ones. Left at 0 it would stay closed under every condition,
            // including the one that allows everything.
            facts.inactivity = asset->delayBetweenInactivityInterstitials;
            condition.apply(facts, *asset, placement);
            const bool expected = placement.heldByDelayAndLevel ? condition.held : condition.free;
            EXPECT_EQ(Available(AdModule::Interstitial, placement.name), expected);
        }
    }
    // Built-in names are known to the controller, so unlike the unknown name tested further down
    // they log no warning.
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u);
    EXPECT_EQ(facts.crossPromoReads, 0);
}

TEST_F(PreDefinedAdRulesTest, TheInactivityPlacementWaitsForTheInactivityDelayUnlessForced) {
    // The limit is inclusive: with the switch on, 40.0 s opens the placement and 39.9 s does not.
    // Forcing replaces both conditions, so it answers yes at 0 s even with the switch off, while
    // 40.0 s with the switch off and no forcing answers no.
    struct Case {
        bool abSwitch;
        float inactivity;
        bool force;
        bool expected;
    } cases[] = {
        {true, 40.0f, false, true},   {true, 39.9f, false, false}, {true, 0.0f, true, true},
        {false, 40.0f, false, false}, {false, 0.0f, true, true},   {true, 100.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "switch " << c.abSwitch << " inactivity " << c.inactivity << " force " << c.force);
        asset->isNeedShowInactivityInterstitial = c.abSwitch;
        facts.inactivity = c.inactivity;
        facts.force = c.force;
        EXPECT_EQ(Available(AdModule::Interstitial, Placement::Inactivity), c.expected);
    }
    // Forcing passes the inactivity rules only.
    facts.delayEnded = false;
    EXPECT_FALSE(Available(AdModule::Interstitial, Placement::Inactivity));
}

// Puts an exempt placement and a held one side by side in the same state, with the delay running
// at level 1, so the difference can come only from their rules.
TEST_F(PreDefinedAdRulesTest, NineChestsRightAfterAnInterstitialAtLevelOneWhileAfterResultWaits) {
    asset->isNeedShow9ChestInterstitial = true;
    asset->isNeedShowInterstitialAfterResult = true;
    facts.delayEnded = false;
    facts.level = 1;
    EXPECT_TRUE(Available(AdModule::Interstitial, Placement::NineChests));
    EXPECT_FALSE(Available(AdModule::Interstitial, Placement::AfterResult));

    facts.delayEnded = true;
    // BeforeResult uses the asset's defaults here, which pins two of them: its switch is on and
    // the minimum level is 3. The level has to exceed the minimum, so 3 is refused and 4 is
    // accepted.
    for (int level : {3, 4}) {
        facts.level = level;
        EXPECT_EQ(Available(AdModule::Interstitial, Placement::BeforeResult), level == 4)
            << "level " << level;
    }
}

// A banner needs a loaded ad and a level above its own minimum, while a rewarded video needs a
// loaded ad and has no level rule. A full-screen ad or deleted personal data closes both, and a
// lock closes just the module it names.
TEST_F(PreDefinedAdRulesTest, BannerAndRewardedDefaultsAndTheirCopiesForUnknownNames) {
    struct Case {
        const char* name;
        void (*apply)(Facts&, AdsData&);
        bool banner;
        bool video;
    } cases[] = {
        {"everything allows", [](Facts&, AdsData&) {}, true, true},
        {"level at the banner minimum", [](Facts& f, AdsData& d) { f.level = d.minLevelForBannerShowing; },
         false, true},
        {"level one above", [](Facts& f, AdsData& d) { f.level = d.minLevelForBannerShowing + 1; }, true,
         true},
        {"no banner loaded", [](Facts& f, AdsData&) { f.bannerLoaded = false; }, false, true},
        {"no video loaded", [](Facts& f, AdsData&) { f.videoLoaded = false; }, true, false},
        {"full-screen ad", [](Facts& f, AdsData&) { f.fullScreen = true; }, false, false},
        {"banners locked", [](Facts& f, AdsData&) { f.locked = {AdModule::Banner}; }, false, true},
        {"videos locked", [](Facts& f, AdsData&) { f.locked = {AdModule::RewardedVideo}; }, true, false},
        {"interstitials locked", [](Facts& f, AdsData&) { f.locked = {AdModule::Interstitial}; }, true, true},
        {"personal data deleted", [](Facts& f, AdsData&) { f.personalDataDeleted = true; }, false, false},
        {"interstitial rules closed",
         [](Facts& f, AdsData& d) {
             f.delayEnded = false;
             // Far above the default level of 10, so the interstitial level rule is closed as well
             // as the delay. Neither may affect banners or videos.
             d.minLevelForInterstitialShowing = 100;
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *asset = AdsData();
        facts = Facts(facts.ab);
        c.apply(facts, *asset);
        EXPECT_EQ(Available(AdModule::Banner, Placement::DefaultPlacement), c.banner);
        EXPECT_EQ(Available(AdModule::RewardedVideo, Placement::DefaultPlacement), c.video);
        // Neither "shop" nor "bottom" is registered by this fixture. They must give the same
        // answer as the default placement of their module and, unlike an unknown interstitial
        // name, log no warning.
        EXPECT_EQ(Available(AdModule::RewardedVideo, "shop"), c.video);
        EXPECT_EQ(Available(AdModule::Banner, "bottom"), c.banner);
    }
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u);
}

// The unknown name has to follow both limits of the default placement, so the delay and the level
// are closed one after the other, with the delay reopened in between to keep the two causes apart.
TEST_F(PreDefinedAdRulesTest, AnUnknownInterstitialNameWarnsOnceAndFollowsTheDefaultRules) {
    EXPECT_TRUE(Available(AdModule::Interstitial, "ShopOpen"));
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 1u);
    facts.delayEnded = false;
    EXPECT_FALSE(Available(AdModule::Interstitial, "ShopOpen"));
    facts.delayEnded = true;
    facts.level = asset->minLevelForInterstitialShowing;
    EXPECT_FALSE(Available(AdModule::Interstitial, "ShopOpen"));
    // Three questions about the same name leave a single warning, so a game that asks every frame
    // does not flood the log.
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 1u);
}

// BeforeResult is asked as well because ordinary interstitial placements also consult the
// cross-promotion rules. Those must check HasCrossPromoAbTestData() first: reading the data while
// it is null throws from the facts object.
TEST_F(PreDefinedAdRulesTest, WithoutCrossPromotionDataTheDailyResetRunsButTheMissingDataIsNeverRead) {
    EXPECT_FALSE(PreDefinedAdRules::IsCrossPromoAvailable(placements));
    EXPECT_FALSE(Available(AdModule::Interstitial, Placement::DefaultCrossPromoPlacement));
    EXPECT_TRUE(Available(AdModule::Interstitial, Placement::BeforeResult));
    // A lower bound of one daily update for each of the three questions above. The exact number is
    // left open, so a rule may ask more than once.
    EXPECT_GE(facts.dailyUpdates, 3);
    EXPECT_EQ(facts.crossPromoReads, 0);
}

// With the default data and nothing shown yet, the cross-promotion is due at once, so the loaded
// ad is the deciding fact. While it is there NineChests answers yes despite the lock; once it is
// gone the lock decides again.
TEST_F(PreDefinedAdRulesTest, AnAvailableCrossPromotionOpensTheInterstitialCheckerEvenWhileLocked) {
    facts.crossPromo = std::make_shared<CrossPromoData>();
    facts.crossPromoAd = true;
    facts.locked = {AdModule::Interstitial};
    asset->isNeedShow9ChestInterstitial = true;
    EXPECT_TRUE(PreDefinedAdRules::IsCrossPromoAvailable(placements));
    EXPECT_TRUE(Available(AdModule::Interstitial, Placement::NineChests));
    facts.crossPromoAd = false;
    EXPECT_FALSE(Available(AdModule::Interstitial, Placement::NineChests));
}

TEST_F(PreDefinedAdRulesTest, CrossPromotionPresentationOffsetAndDailyLimit) {
    facts.crossPromo = std::make_shared<CrossPromoData>();
    facts.crossPromoAd = true;
    // The n in the row notes is timesShown - firstShowNumber + 1. A negative n is too early.
    // Offset -1 then accepts every n, offset 0 accepts n = 0 but not 2, and a positive offset
    // accepts its multiples: 4 shown with first 1 gives n = 4, which offset 3 refuses. The day's
    // count must also stay below the maximum, so 2 of 3 passes and 3 of 3 does not.
    struct Case {
        int timesShown;
        int firstShowNumber;
        int offset;
        int shownToday;
        int maxPerDay;
        bool expected;
    } cases[] = {
        {0, 1, 0, 0, 3, true},    // n = 0
        {2, 1, 0, 0, 3, false},   // n = 2 with offset 0
        {0, 2, -1, 0, 3, false},  // n < 0
        {5, 1, -1, 0, 3, true},   // offset -1: every one
        {3, 1, 3, 0, 3, true},    // n = 3, multiple of 3
        {4, 1, 3, 0, 3, false},  {2, 1, 2, 0, 3, true},
        {2, 1, 2, 2, 3, true},   {2, 1, 2, 3, 3, false},  // the day's limit reached
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "shown " << c.timesShown << " first " << c.firstShowNumber << " offset " << c.offset
                     << " today " << c.shownToday << "/" << c.maxPerDay);
        // Each row overwrites all five inputs, so the facts need no reset between rows and no row
        // depends on the one before.
        facts.timesShown = c.timesShown;
        facts.crossPromo->firstShowNumber = c.firstShowNumber;
        facts.crossPromo->offset = c.offset;
        facts.shownToday = c.shownToday;
        facts.crossPromo->maxPerDay = c.maxPerDay;
        EXPECT_EQ(Available(AdModule::Interstitial, Placement::DefaultCrossPromoPlacement), c.expected);
    }
}

TEST_F(PreDefinedAdRulesTest, BeforeInitializeTheRulesRaiseTheManagersError) {
    // Stands for the state before the manager has its AB data: the getter throws, so a rule that
    // touches the data shows itself by the exception.
    class NoAbData : public Facts {
    public:
        using Facts::Facts;
        const IInGameAdvertisingAbTestData& InGameAbTestData() const override {
            throw System::InvalidOperationException("Empty value for inGameAdvertisingAbTestData.");
        }
    };
    NoAbData early(nullptr);
    AdAvailabilityParametersLib earlyLib;
    AdPlacementsController earlyPlacements;
    // These four calls sit outside EXPECT_THROW, so registering the rules must not read any AB
    // data. A fill function that read a value early would fail the test here.
    PreDefinedAdRules::FillBaseAvailabilityParameters(earlyLib, early);
    PreDefinedAdRules::FillAvailabilityParameters(earlyLib, early);
    PreDefinedAdRules::FillBasePlacements(earlyPlacements, earlyLib);
    PreDefinedAdRules::FillPlacements(earlyPlacements, earlyLib, early);
    // The exception has to come out of the question itself; turning it into a plain "not
    // available" would hide that the question came too early.
    EXPECT_THROW(
        earlyPlacements.IsAdModuleByPlacementAvailable(AdModule::Interstitial, Placement::BeforeResult),
        System::InvalidOperationException);
    // The rules that need no AB data still answer.
    EXPECT_TRUE(earlyPlacements.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "shop"));
}

}  // namespace
