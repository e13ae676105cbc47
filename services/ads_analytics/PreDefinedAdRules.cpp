/*
 * Defines the named availability checks of the three ad modules and combines them into placements.
 * The parameter methods put checks into the library and the placement methods fetch them by module
 * and name, so the parameters have to be filled first. The checks hold pointers and read the facts
 * when they are asked, so a change of level, lock or AB data counts without filling again. Derived
 * placements fetch their base from the controller while they are being added, which makes the
 * order of the calls in FillPlacements matter.
 */
#include "services/ads_analytics/PreDefinedAdRules.h"

#include <climits>
#include <string>
#include <vector>

#include "framework/core/contracts/AdPlacementType.h"
#include "services/ads_analytics/AdAvailabilityParameterType.h"

namespace Modules::Advertising {
namespace {

using General::Abstraction::AdAvailabilityParameter;
using General::Abstraction::AdModule;
using Names = AdAvailabilityParameterType;
using Placements = General::Abstraction::AdPlacementType;

// The rules here use these three priorities or the default 0. kSecondLowest is one above kLowest,
// so the test for cross-promotion data and the daily update get different ranks, both below the
// other rules.
constexpr int kHighest = INT_MAX;
constexpr int kSecondLowest = INT_MIN + 1;
constexpr int kLowest = INT_MIN;

AdAvailabilityParameter Rule(AdModule module, const char* name, AdAvailabilityParameter::Predicate check,
                             int priority = 0) {
    return AdAvailabilityParameter(module, name, std::move(check), priority);
}

// A rule that reads only the facts.
template <class F>
AdAvailabilityParameter FactRule(AdModule module, const char* name, IAdRulesFacts& facts, F answer,
                                 int priority = 0) {
    // The placement name is dropped, so such a rule gives the same answer for each placement that
    // uses it. The facts are captured by address, not copied, which keeps the answer current.
    return Rule(module, name, AdAvailabilityParameter::Predicate([f = &facts, answer](const std::string&) {
                    return answer(*f);
                }),
                priority);
}

// A full-screen ad on screen blocks whichever module asks; a lock is looked up for the asking
// module alone.
bool NoFullScreenAndNotLocked(const IAdRulesFacts& facts, AdModule module) {
    return !facts.IsFullScreenAdShowing() && !facts.IsAdLocked(module);
}

// Fetches the parameters in the order of the names and keeps that order. The lookup happens now,
// so a name has to be in the library before a placement that lists it is built.
std::vector<AdAvailabilityParameter> Parameters(const AdAvailabilityParametersLib& lib, AdModule module,
                                                std::initializer_list<const char*> names) {
    std::vector<AdAvailabilityParameter> parameters;
    for (const char* name : names) parameters.push_back(lib.GetAdAvailabilityParameter(module, name));
    return parameters;
}

// A placement derived from the current placement `baseName` with the given parameters.
void AddDerived(AdPlacementsController& placements, const AdAvailabilityParametersLib& lib, const char* name,
                const char* baseName, std::initializer_list<const char*> parameterNames) {
    // The base has to be in the controller already, as the result is dereferenced straight away.
    // Both the base and the new placement are interstitials.
    auto base = placements.GetPlacement(AdModule::Interstitial, baseName);
    placements.AddPlacement(
        AdPlacementSpec(name, *base, Parameters(lib, AdModule::Interstitial, parameterNames)));
}

}  // namespace

void PreDefinedAdRules::FillBaseAvailabilityParameters(AdAvailabilityParametersLib& lib,
                                                       IAdRulesFacts& facts) {
    // Asks nothing about loading, unlike the banner and rewarded-video defaults below.
    lib.Add(FactRule(
        AdModule::Interstitial, Names::Default, facts,
        [](const IAdRulesFacts& f) { return NoFullScreenAndNotLocked(f, AdModule::Interstitial); },
        kHighest));
    // Uses Rule and not FactRule because the loaded test needs the placement name: one banner
    // placement can be ready while another is not.
    lib.Add(Rule(AdModule::Banner, Names::Default,
                 AdAvailabilityParameter::Predicate([f = &facts](const std::string& placement) {
                     return NoFullScreenAndNotLocked(*f, AdModule::Banner) && f->IsBannerLoaded(placement);
                 }),
                 kHighest));
    lib.Add(FactRule(
        AdModule::RewardedVideo, Names::Default, facts,
        [](IAdRulesFacts& f) {
            return NoFullScreenAndNotLocked(f, AdModule::RewardedVideo) && f.IsRewardedVideoLoaded();
        },
        kHighest));
    // Leaves the whole answer to the facts for the given placement; full-screen ads and locks are
    // not tested in this rule.
    lib.Add(Rule(AdModule::Interstitial, Names::DefaultCrossPromoAvailability,
                 AdAvailabilityParameter::Predicate([f = &facts](const std::string& placement) {
                     return f->IsCrossPromoInterstitialAvailable(placement);
                 }),
                 kHighest));
}

void PreDefinedAdRules::FillAvailabilityParameters(AdAvailabilityParametersLib& lib, IAdRulesFacts& facts) {
    // One check shared by three modules. It is added once for each, since the library is searched
    // by module as well as by name.
    const auto personalDataNotDeleted = [](const IAdRulesFacts& f) { return !f.IsPersonalDataDeleted(); };
    lib.Add(FactRule(AdModule::RewardedVideo, Names::PersonalDataNotDeleted, facts, personalDataNotDeleted));
    lib.Add(FactRule(AdModule::Banner, Names::PersonalDataNotDeleted, facts, personalDataNotDeleted));
    // The comparison is strict, so the configured level itself does not qualify: with a minimum of
    // 5, a player at level 5 gets no banner and one at level 6 does.
    lib.Add(FactRule(AdModule::Banner, Names::MinLevelForBannerShowing, facts, [](const IAdRulesFacts& f) {
        return f.InGameAbTestData().minLevelForBannerShowing() < f.CurrentPlayerLevel();
    }));
    lib.Add(FactRule(
        AdModule::Interstitial, Names::CrossPromoAbTestDataExist, facts,
        [](const IAdRulesFacts& f) { return f.HasCrossPromoAbTestData(); }, kSecondLowest));
    // This rule is there for its effect: it answers true and so blocks nothing itself, but asking
    // it updates the cross-promotion's daily data. Asking whether a placement with this rule is
    // available can therefore change state.
    lib.Add(FactRule(
        AdModule::Interstitial, Names::UpdateCrossPromoDailyData, facts,
        [](IAdRulesFacts& f) {
            f.UpdateCrossPromoDailyData();
            return true;
        },
        kLowest));
    lib.Add(FactRule(
        AdModule::Interstitial, Names::CrossPromoPresentationOffset, facts, [](const IAdRulesFacts& f) {
            const auto& data = f.CrossPromoAbTestData();
            // n is the place of the coming interstitial counted from the first one that may be a
            // cross-promotion; below zero it is too early. With a first number of 3 and an offset
            // of 2, two shown gives n = 0 and passes, three gives n = 1 and fails, four gives n =
            // 2 and passes.
            const int n = f.InterstitialTimesShown() + 1 - data.xPromoFirstInterstitialShowNumber();
            if (n < 0) return false;
            const int offset = data.xPromoIntersititalPresentationOffset();
            // Zero means a single turn, the first one, and has to be handled before the remainder
            // below, which would divide by zero. An offset of -1 means every turn from the first
            // one on.
            if (offset == 0) return n == 0;
            if (offset == -1) return true;
            return n % offset == 0;
        }));
    // With a limit of 3, the rule passes after two shown today and fails after three. A limit of 0
    // turns cross-promotions off.
    lib.Add(FactRule(AdModule::Interstitial, Names::CrossPromoDailyLimit, facts, [](const IAdRulesFacts& f) {
        return f.CrossPromoInterstitialsShownToday() < f.CrossPromoAbTestData().xPromoInterstitialMaxPerDay();
    }));
    lib.Add(FactRule(AdModule::Interstitial, Names::PersonalDataNotDeleted, facts, personalDataNotDeleted));
    lib.Add(FactRule(AdModule::Interstitial, Names::DelayBetweenInterstitials, facts,
                     [](const IAdRulesFacts& f) { return f.IsInterstitialDelayEnded(); }));
    // Strict like the banner's level rule: a minimum of 10 lets interstitials start at level 11.
    lib.Add(FactRule(
        AdModule::Interstitial, Names::MinLevelForIntestitialShowing, facts, [](const IAdRulesFacts& f) {
            return f.InGameAbTestData().minLevelForInterstitialShowing() < f.CurrentPlayerLevel();
        }));

    // Interstitial switches of the AB data.
    using Switch = bool (IInGameAdvertisingAbTestData::*)() const;
    // Adds a rule that reads one yes-or-no setting through a member pointer. The AB data is
    // fetched from the facts on each question, so the rule does not hold on to an old data object.
    // The references to the library and facts are used just while this method runs.
    const auto flag = [&lib, &facts](const char* name, Switch read) {
        lib.Add(FactRule(AdModule::Interstitial, name, facts,
                         [read](const IAdRulesFacts& f) { return (f.InGameAbTestData().*read)(); }));
    };
    flag(Names::GalleryOpenInterstitialAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowGalleryOpenInterstitials);
    flag(Names::GalleryCloseInterstitialAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowGalleryCloseInterstitials);
    flag(Names::SettingsOpenInterstitialAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowSettingsOpenInterstitials);
    flag(Names::SettingsCloseInterstitialAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowSettingsCloseInterstitials);
    flag(Names::AfterBackgroundInterstitialAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowInterstitialAfterBackground);
    flag(Names::BeforeResultInterstitialAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowInterstitialBeforeResult);
    flag(Names::AfterResultInterstitialAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowInterstitialAfterResult);
    flag(Names::InGameRestartInterstitialAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowInGameRestartInterstitial);
    flag(Names::NineChestInterstitialAvailable, &IInGameAdvertisingAbTestData::isNeedShow9ChestInterstitial);

    // The force flag passes this rule even when the AB data switches inactivity interstitials off.
    lib.Add(FactRule(AdModule::Interstitial, Names::InactivityInterstitialAvailable, facts,
                     [](const IAdRulesFacts& f) {
                         return f.InGameAbTestData().isNeedShowInactivityInterstitial() ||
                                f.ForceShowInactivityInterstitial();
                     }));
    // The force flag skips this wait too. Otherwise the limit is inclusive: a delay of 30 is met
    // at an inactivity time of exactly 30.
    lib.Add(FactRule(AdModule::Interstitial, Names::DelayBetweenInactivityInterstitials, facts,
                     [](const IAdRulesFacts& f) {
                         return f.ForceShowInactivityInterstitial() ||
                                f.InactivityTime() >=
                                    f.InGameAbTestData().delayBetweenInactivityInterstitials();
                     }));
    flag(Names::InterstitialBetweenLevelSegmentsAvailable,
         &IInGameAdvertisingAbTestData::isNeedShowInterstitialAfterSegment);
}

void PreDefinedAdRules::FillBasePlacements(AdPlacementsController& placements,
                                           const AdAvailabilityParametersLib& lib) {
    // Each module gets a default placement that depends on its "Default" rule alone.
    for (AdModule module : {AdModule::Interstitial, AdModule::RewardedVideo, AdModule::Banner}) {
        placements.AddPlacement(
            AdPlacementSpec(module, Placements::DefaultPlacement, Parameters(lib, module, {Names::Default})));
    }
}

void PreDefinedAdRules::FillPlacements(AdPlacementsController& placements,
                                       const AdAvailabilityParametersLib& lib, IAdRulesFacts& facts) {
    // Has the same module and name as the banner placement of FillBasePlacements, with the
    // personal-data and level rules next to the "Default" one.
    placements.AddPlacement(AdPlacementSpec(
        AdModule::Banner, Placements::DefaultPlacement,
        Parameters(lib, AdModule::Banner,
                   {Names::PersonalDataNotDeleted, Names::MinLevelForBannerShowing, Names::Default})));
    placements.AddPlacement(AdPlacementSpec(
        AdModule::RewardedVideo, Placements::DefaultPlacement,
        Parameters(lib, AdModule::RewardedVideo, {Names::PersonalDataNotDeleted, Names::Default})));
    // The lookup in IsCrossPromoAvailable depends on this placement; the checker below asks for it
    // by this name.
    placements.AddPlacement(
        AdPlacementSpec(AdModule::Interstitial, Placements::DefaultCrossPromoPlacement,
                        Parameters(lib, AdModule::Interstitial,
                                   {Names::CrossPromoAbTestDataExist, Names::UpdateCrossPromoDailyData,
                                    Names::CrossPromoPresentationOffset, Names::CrossPromoDailyLimit,
                                    Names::DefaultCrossPromoAvailability})));
    // The "Default" interstitial rule is not in the list because the checker covers the same test
    // with an exception: an available cross-promotion passes even while a full-screen ad is
    // showing or interstitials are locked. The checker looks the cross-promotion up each time it
    // is asked.
    placements.AddPlacement(AdPlacementSpec(
        AdModule::Interstitial, Placements::DefaultPlacementWithoutTimeAndMinLevelLimit,
        Parameters(lib, AdModule::Interstitial, {Names::PersonalDataNotDeleted}),
        AdPlacementSpec::Checker([f = &facts, p = &placements](const std::string&) {
            return IsCrossPromoAvailable(*p) || NoFullScreenAndNotLocked(*f, AdModule::Interstitial);
        })));

    // Has to come after the placement it derives from and before those below that use
    // DefaultPlacement as their base. Moved under them, they would find the plain one from
    // FillBasePlacements, without the delay and level rules.
    AddDerived(placements, lib, Placements::DefaultPlacement,
               Placements::DefaultPlacementWithoutTimeAndMinLevelLimit,
               {Names::DelayBetweenInterstitials, Names::MinLevelForIntestitialShowing});
    // Built on the placement without limits, so neither the delay between interstitials nor the
    // minimum level is added for it.
    AddDerived(placements, lib, Placements::NineChests,
               Placements::DefaultPlacementWithoutTimeAndMinLevelLimit,
               {Names::NineChestInterstitialAvailable});
    AddDerived(placements, lib, Placements::GalleryOpen, Placements::DefaultPlacement,
               {Names::GalleryOpenInterstitialAvailable});
    AddDerived(placements, lib, Placements::GalleryClose, Placements::DefaultPlacement,
               {Names::GalleryCloseInterstitialAvailable});
    AddDerived(placements, lib, Placements::SettingsOpen, Placements::DefaultPlacement,
               {Names::SettingsOpenInterstitialAvailable});
    AddDerived(placements, lib, Placements::SettingsClose, Placements::DefaultPlacement,
               {Names::SettingsCloseInterstitialAvailable});
    AddDerived(placements, lib, Placements::Background, Placements::DefaultPlacement,
               {Names::AfterBackgroundInterstitialAvailable});
    // Forcing inactivity interstitials lifts the two rules named here; the delay and level rules
    // added to the base do not ask for that flag.
    AddDerived(placements, lib, Placements::Inactivity, Placements::DefaultPlacement,
               {Names::InactivityInterstitialAvailable, Names::DelayBetweenInactivityInterstitials});
    AddDerived(placements, lib, Placements::InGameRestart, Placements::DefaultPlacement,
               {Names::InGameRestartInterstitialAvailable});
    AddDerived(placements, lib, Placements::BeforeResult, Placements::DefaultPlacement,
               {Names::BeforeResultInterstitialAvailable});
    AddDerived(placements, lib, Placements::AfterResult, Placements::DefaultPlacement,
               {Names::AfterResultInterstitialAvailable});
    AddDerived(placements, lib, Placements::NextLevelSegment, Placements::DefaultPlacement,
               {Names::InterstitialBetweenLevelSegmentsAvailable});
}

bool PreDefinedAdRules::IsCrossPromoAvailable(const AdPlacementsController& placements) {
    // Without the placement, as when just the base ones were filled, the answer is false. The
    // placement's own name is passed on for rules that read it, such as
    // DefaultCrossPromoAvailability.
    auto crossPromo = placements.GetPlacement(AdModule::Interstitial, Placements::DefaultCrossPromoPlacement);
    return crossPromo && crossPromo->IsAvailable(Placements::DefaultCrossPromoPlacement);
}

}  // namespace Modules::Advertising
