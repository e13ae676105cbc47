/*
 * Pins down the plain data types that the contracts exchange: enumerations with their names and
 * numbers, records with their defaults, and the few records that compute an answer. Most tests
 * build a fresh object and read it back, so a changed default, constructor order or enumerator
 * value shows up here. The later tests cover rules with logic behind them, namely the sampling
 * event lists and the choice of popup by version.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "runtime/Exceptions.h"

#include "framework/core/contracts/AbTestPopupData.h"
#include "framework/core/contracts/AbTestRvSettings.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/AdAvailabilityParameter.h"
#include "framework/core/contracts/AdModule.h"
#include "framework/core/contracts/AdPlacementModel.h"
#include "framework/core/contracts/InitializationStatus.h"
#include "framework/core/contracts/ModulesSamplingAbTestData.h"
#include "framework/core/contracts/NotificationData.h"
#include "framework/core/contracts/RewardedVideoPlacementSettings.h"
#include "framework/core/contracts/SamplingAbTestData.h"

using namespace Modules::General::Abstraction;
using Modules::General::ServicesInitialization::InitializationStatus;
using State = RewardedVideoShowingAdsState;

TEST(AdModuleTest, CombinesAsBitFlags) {
    // The numbers matter, not just the names: the first two kinds fill the bits of 3, and Banner
    // adds 4 to reach 7.
    EXPECT_EQ(static_cast<int>(AdModule::RewardedVideo | AdModule::Interstitial), 3);
    EXPECT_EQ(static_cast<int>(AdModule::RewardedVideo | AdModule::Interstitial | AdModule::Banner), 7);
    EXPECT_TRUE(HasFlag(AdModule::RewardedVideo | AdModule::Banner, AdModule::Banner));
    EXPECT_FALSE(HasFlag(AdModule::RewardedVideo | AdModule::Banner, AdModule::Interstitial));
    // None is 0 and matches no kind.
    EXPECT_FALSE(HasFlag(AdModule::RewardedVideo, AdModule::None));
    // An empty combination contains no kind, so the test must look for the flag's bit in the
    // value.
    EXPECT_FALSE(HasFlag(AdModule::None, AdModule::RewardedVideo));
}

TEST(AdModuleTest, NamesValuesAndCombinations) {
    // Combined names are joined by a comma and a space in rising bit order. A value with no named
    // bit, such as 16, falls back to its decimal digits.
    const std::vector<std::pair<AdModule, std::string>> cases{
        {AdModule::None, "None"},
        {AdModule::RewardedVideo, "RewardedVideo"},
        {AdModule::Interstitial, "Interstitial"},
        {AdModule::Banner, "Banner"},
        {AdModule::RewardedVideo | AdModule::Banner, "RewardedVideo, Banner"},
        {static_cast<AdModule>(16), "16"},
    };
    for (const auto& [module, text] : cases) EXPECT_EQ(ToString(module), text);
}

TEST(EnumerationNamesTest, StatusAndResultNames) {
    // These overloads give C strings, so the characters are compared; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(ToString(InitializationStatus::None), "None");
    EXPECT_STREQ(ToString(InitializationStatus::Success), "Success");
    EXPECT_STREQ(ToString(InitializationStatus::Failed), "Failed");
    EXPECT_STREQ(ToString(InitializationStatus::Warning), "Warning");
    // The digits for an unknown value also come back as a C string, so their storage must outlive
    // the call.
    EXPECT_STREQ(ToString(static_cast<InitializationStatus>(9)), "9");
    EXPECT_STREQ(ToString(AdActionResultType::NotAvailable), "NotAvailable");
    // Pins the number itself, because a new enumerator placed ahead of this one would shift it
    // unnoticed.
    EXPECT_EQ(static_cast<int>(AdActionResultType::NoInternet), 3);
}

TEST(SharedRecordsTest, FreshRecordsHoldTheirDefaults) {
    RewardedVideoPlacementSettings placement;
    EXPECT_EQ(placement.showAdsState, State::Rewarded);
    EXPECT_EQ(placement.reward, 0.0f);

    AbTestRvSettings rv;
    // The comparison is element by element, so the order of the steps and the repeated None
    // entries are part of the default.
    EXPECT_EQ(rv.RewardedMain(), (std::vector<State>{State::None, State::FreeReward, State::None, State::Rewarded}));
    EXPECT_EQ(rv.RewardedLoop(), (std::vector<State>{State::Rewarded, State::None}));
    EXPECT_EQ(rv.RewardValue(), 50.0f);
}

TEST(SharedRecordsTest, PlacementModelStoresArgumentsAsGiven) {
    // This constructor takes no existing placement name, which leaves the optional empty instead
    // of holding an empty string. The null checker is stored as an empty function.
    AdPlacementModel fresh(AdModule::Interstitial, "BeforeResult", {"time", "level"}, nullptr);
    EXPECT_EQ(fresh.PlacementModule(), AdModule::Interstitial);
    EXPECT_EQ(fresh.PlacementName(), "BeforeResult");
    EXPECT_FALSE(fresh.ExistedPlacementName().has_value());
    EXPECT_EQ(fresh.AvailabilityParametersKeys(), (std::vector<std::string>{"time", "level"}));
    EXPECT_TRUE(fresh.PlacementAvailabilityChecker().IsEmpty());

    // Here the third argument is the existing name, and the braces give an empty key list. The
    // checker must come back callable and unchanged.
    AdPlacementModel reused(AdModule::RewardedVideo, "shop", "Default", {}, [](const std::string& p) {
        return p == "shop";
    });
    ASSERT_TRUE(reused.ExistedPlacementName().has_value());
    EXPECT_EQ(*reused.ExistedPlacementName(), "Default");
    EXPECT_TRUE(reused.PlacementAvailabilityChecker()("shop"));
    EXPECT_FALSE(reused.PlacementAvailabilityChecker()("lottery"));
}

TEST(SharedRecordsTest, AvailabilityParameterAnswersItsPredicate) {
    // The predicate captures this list by reference and notes each placement it is asked about, so
    // the list has to outlive the rule's calls.
    std::vector<std::string> asked;
    AdAvailabilityParameter rule(AdModule::Banner, "level", [&](const std::string& placement) {
        asked.push_back(placement);
        return placement != "blocked";
    });
    EXPECT_EQ(rule.Priority(), 0);
    EXPECT_EQ(rule.ParameterName(), "level");
    EXPECT_EQ(rule.ParameterModule(), AdModule::Banner);
    EXPECT_TRUE(rule.IsAvailable("Default"));
    EXPECT_FALSE(rule.IsAvailable("blocked"));
    // Two questions give exactly two entries in order, so a rule that cached answers or asked
    // twice would fail.
    EXPECT_EQ(asked, (std::vector<std::string>{"Default", "blocked"}));

    AdAvailabilityParameter withPriority(AdModule::Banner, "p", [](const std::string&) { return true; }, 7);
    EXPECT_EQ(withPriority.Priority(), 7);
    // A rule without a predicate must not crash; it allows nothing.
    AdAvailabilityParameter empty(AdModule::Banner, "none", nullptr);
    EXPECT_FALSE(empty.IsAvailable("Default"));
}

TEST(SharedRecordsTest, NotificationConstructorMapsArgumentsToFields) {
    const System::DateTime fire(2026, 12, 27, 10, 0, 0, System::DateTimeKind::Utc);
    // The title comes after the date and the count, not beside the text. Distinct strings reveal
    // any mix-up among the four string arguments.
    NotificationData data("id", "text", fire, 3, "title", "intent");
    EXPECT_EQ(data.notificationId, "id");
    EXPECT_EQ(data.notificationText, "text");
    EXPECT_EQ(data.notificationTitle, "title");
    EXPECT_EQ(data.fireDate, fire);
    EXPECT_EQ(data.notificationShowCount, 3);
    EXPECT_EQ(data.intentData, "intent");
}

TEST(SamplingAbTestDataTest, DefaultListHoldsProgressAndThreeNetworks) {
    SamplingAbTestData data;
    EXPECT_EQ(data.SamplingDropPercent(), 95);
    const auto& names = data.SamplingDropEvents();
    // This must be an ASSERT, since the lines below index into the list and would read past the
    // end of a shorter one.
    ASSERT_EQ(names.size(), 81u);
    EXPECT_EQ(names.front(), "level_finish");
    EXPECT_EQ(names[23], "piggy_bank_finish");
    // A set drops duplicates, so an unchanged size proves that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 81u) << "names are distinct";

    const auto& prefixes = SamplingAbTestData::AdNetworkPrefixes();
    ASSERT_EQ(prefixes.size(), 3u);
    // Counts are matched to prefixes by index, so the prefix order matters. They add up to 57,
    // which leaves 24 of the 81 names for other events and agrees with index 23 being the last of
    // those.
    const std::size_t expectedCounts[] = {21, 19, 17};
    for (std::size_t n = 0; n < 3; ++n) {
        const std::string& p = prefixes[n];
        auto count = std::count_if(names.begin(), names.end(), [&](const std::string& name) {
            // A name may carry the prefix directly or after "attr_". The trailing underscore stops
            // a prefix from matching the start of a longer word.
            return name.starts_with(p + "_") || name.starts_with("attr_" + p + "_");
        });
        EXPECT_EQ(static_cast<std::size_t>(count), expectedCounts[n]) << p;
        auto has = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
        EXPECT_TRUE(has(p + "_interstitial_availability_check"));
        EXPECT_TRUE(has("attr_" + p + "_video_reward_placement_show"));
        EXPECT_TRUE(has("attr_" + p + "_video_reward"));
        // The differences explain the counts: the second network lacks the two expire events, so
        // 21 becomes 19, and the third also lacks the two try_show events, so 19 becomes 17.
        EXPECT_EQ(has(p + "_video_expire"), n == 0);
        EXPECT_EQ(has(p + "_interstitial_expire"), n == 0);
        EXPECT_EQ(has(p + "_video_try_show"), n < 2);
        EXPECT_EQ(has(p + "_interstitial_try_show"), n < 2);
    }
}

TEST(SamplingAbTestDataTest, ModulesSamplingDefaults) {
    ModulesSamplingAbTestData data;
    EXPECT_FALSE(data.IsSamplingMigrationAllowed());
    const auto& map = data.SamplingTestDataPerModule();
    ASSERT_EQ(map.size(), 2u);
    // The keys are full type names as text. A missing key makes at() throw, which fails the test
    // instead of adding an empty entry.
    const auto& attribution = map.at("Modules.Attribution.AttributionAnalyticsServiceImplementor");
    EXPECT_EQ(attribution->SamplingDropPercent(), 95);
    EXPECT_EQ(attribution->SamplingDropEvents().size(), 81u);
    const auto& platform = map.at("Modules.Insight.InsightAnalyticsServiceImplementor");
    // With 0 percent and no names, this module has nothing to drop, unlike the one above, which
    // takes the default list.
    EXPECT_EQ(platform->SamplingDropPercent(), 0);
    EXPECT_TRUE(platform->SamplingDropEvents().empty());
}

TEST(AbTestPopupDataTest, PopupChoiceFollowsTargetVersion) {
    AbTestPopupData fresh;
    EXPECT_EQ(fresh.AttPopupTargetIosVersion(), "14.5");
    EXPECT_TRUE(fresh.IsShowGdprPopup());
    EXPECT_FALSE(fresh.IsShowAttPopup());

    // The current version is "1.0": a target at or below it shows the tracking popup.
    const std::vector<std::pair<std::string, bool>> cases{
        {"1.0", true}, {"0.9", true}, {"1.0.1", false}, {"1.1", false}, {"14.5", false}};
    // Each case starts from a new record so no earlier target carries over. "1.0.1" counts as
    // above "1.0" because of its extra component.
    for (const auto& [target, att] : cases) {
        AbTestPopupData data;
        data.AttPopupTargetIosVersion(target);
        EXPECT_EQ(data.IsShowAttPopup(), att) << target;
        // Exactly one of the two popups is chosen for a given target, so the second answer is the
        // negation of the first.
        EXPECT_EQ(data.IsShowGdprPopup(), !att) << target;
    }
}

TEST(AbTestPopupDataTest, MalformedTargetThrowsAndKeepsTheOldOne) {
    AbTestPopupData data;
    // A valid target other than the default "14.5" comes first, so keeping the old value can be
    // told apart from falling back to the default.
    data.AttPopupTargetIosVersion("0.5");
    EXPECT_THROW(data.AttPopupTargetIosVersion("1.a"), System::FormatException);
    // Only the fact of an exception is required here; its type is left open.
    EXPECT_ANY_THROW(data.AttPopupTargetIosVersion("banana"));
    EXPECT_EQ(data.AttPopupTargetIosVersion(), "0.5");
    EXPECT_TRUE(data.IsShowAttPopup());
}
