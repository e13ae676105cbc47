/*
 * Checks how ad placements decide whether an ad may show. A placement runs its sorted parameters
 * and then its checkers, and the controller finds placements by module and name, copying the
 * module's Default for a name it doesn't know. The test predicates record each evaluation as
 * name@placement, so the order and number of calls can be compared as well as the answer. The last
 * tests cover the parameter library and the builder, which makes placements from settings models
 * by drawing on that library and on placements already registered.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "framework/core/contracts/AdPlacementModel.h"
#include "runtime/Exceptions.h"
#include "services/ads_analytics/AdAvailabilityParametersLib.h"
#include "services/ads_analytics/AdPlacement.h"
#include "services/ads_analytics/AdPlacementBuilder.h"
#include "services/ads_analytics/AdPlacementsController.h"
#include "tests/support/EngineFixture.h"

namespace {

using Modules::Advertising::AdAvailabilityParametersLib;
using Modules::Advertising::AdPlacementBuilder;
using Modules::Advertising::AdPlacementsController;
using Modules::Advertising::AdPlacementSpec;
using Modules::General::Abstraction::AdAvailabilityParameter;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::AdPlacementModel;

// Parameters whose answers the test sets, and which write down each evaluation.
class Rules {
public:
    // The predicate looks the answer up when it runs, so Set also affects parameters already
    // copied into a placement. It captures this, so the Rules object must outlive them. emplace
    // keeps an existing answer: a second parameter of the same name shares it and doesn't reset it
    // to true.
    AdAvailabilityParameter Make(AdModule module, const std::string& name, int priority = 0) {
        answers_.emplace(name, true);
        return AdAvailabilityParameter(
            module, name, AdAvailabilityParameter::Predicate([this, name](const std::string& placement) {
                calls.push_back(name + "@" + placement);
                return answers_.at(name);
            }),
            priority);
    }
    // Checkers use the same answers and call list as parameters, so a checker needs a name of its
    // own to be switched separately.
    AdPlacementSpec::Checker Checker(const std::string& name) {
        answers_.emplace(name, true);
        return AdPlacementSpec::Checker([this, name](const std::string& placement) {
            calls.push_back(name + "@" + placement);
            return answers_.at(name);
        });
    }
    // at() throws for a name that was never made, so a mistyped name fails the test instead of
    // adding an answer nobody reads.
    void Set(const std::string& name, bool answer) { answers_.at(name) = answer; }

    std::vector<std::string> calls;

private:
    std::map<std::string, bool> answers_;
};

std::vector<std::string> Names(const AdPlacementSpec& spec) {
    std::vector<std::string> names;
    for (const auto& p : spec.AdAvailabilityParameters()) names.push_back(p.ParameterName());
    return names;
}

class AdPlacementsTest : public Testing::EngineFixture {
protected:
    Rules rules;
};

TEST_F(AdPlacementsTest, ParametersRunInAscendingPriorityWithEqualPrioritiesInTheirOrderAndStopAtTheFirstNo) {
    // INT_MIN and INT_MAX are the ends of the range, where comparing priorities by subtraction
    // would overflow. a, b and c share priority 0 and must keep their list order, which needs a
    // stable sort.
    AdPlacementSpec spec(
        AdModule::Interstitial, "P",
        {rules.Make(AdModule::Interstitial, "late", INT_MAX), rules.Make(AdModule::Interstitial, "a"),
         rules.Make(AdModule::Interstitial, "first", INT_MIN), rules.Make(AdModule::Interstitial, "b"),
         rules.Make(AdModule::Interstitial, "c")},
        rules.Checker("checker"));
    EXPECT_EQ(Names(spec), (std::vector<std::string>{"first", "a", "b", "c", "late"}));

    EXPECT_TRUE(spec.IsAvailable("P"));
    EXPECT_EQ(rules.calls, (std::vector<std::string>{"first@P", "a@P", "b@P", "c@P", "late@P", "checker@P"}));

    rules.calls.clear();
    rules.Set("b", false);
    EXPECT_FALSE(spec.IsAvailable("P"));
    // The no from b ends the run, so c, late and the checker are missing here.
    EXPECT_EQ(rules.calls, (std::vector<std::string>{"first@P", "a@P", "b@P"}));

    rules.Set("b", true);
    rules.Set("checker", false);
    EXPECT_FALSE(spec.IsAvailable("P"));
    // With no parameters and no checker, nothing can refuse.
    AdPlacementSpec withoutChecker(AdModule::Banner, "Q", {});
    EXPECT_TRUE(withoutChecker.IsAvailable("Q"));
}

TEST_F(AdPlacementsTest, ADerivedPlacementCopiesItsBaseAndEvaluatesBothCheckersEveryTime) {
    AdPlacementsController placements;
    placements.AddPlacement(AdPlacementSpec(AdModule::Interstitial, "Base",
                                            {rules.Make(AdModule::Interstitial, "base")},
                                            rules.Checker("baseChecker")));
    // The base is dereferenced here, so it must already be registered under this module. Derived
    // gets its module from the base, as no module is passed.
    placements.AddPlacement(
        AdPlacementSpec("Derived", *placements.GetPlacement(AdModule::Interstitial, "Base"),
                        {rules.Make(AdModule::Interstitial, "own")}, rules.Checker("ownChecker")));
    // Replacing the base afterwards does not reach the copy.
    placements.AddPlacement(
        AdPlacementSpec(AdModule::Interstitial, "Base", {rules.Make(AdModule::Interstitial, "never")}));

    auto derived = placements.GetPlacement(AdModule::Interstitial, "Derived");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->PlacementModule(), AdModule::Interstitial);
    // Both parameters have priority 0, so this order shows that a placement's own parameters go
    // before the inherited ones.
    EXPECT_EQ(Names(*derived), (std::vector<std::string>{"own", "base"}));

    struct Case {
        bool own;
        bool base;
        bool expected;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own << " base " << c.base);
        rules.Set("ownChecker", c.own);
        rules.Set("baseChecker", c.base);
        rules.calls.clear();
        EXPECT_EQ(derived->IsAvailable("Derived"), c.expected);
        // The list is the same in all four cases: a no from ownChecker doesn't skip baseChecker,
        // whereas a no from a parameter ends the run.
        EXPECT_EQ(rules.calls, (std::vector<std::string>{"own@Derived", "base@Derived", "ownChecker@Derived",
                                                         "baseChecker@Derived"}));
    }
    // The module is part of the key, so the same name under Banner gives null.
    EXPECT_EQ(placements.GetPlacement(AdModule::Banner, "Derived"), nullptr);
}

TEST_F(AdPlacementsTest, AnUnknownInterstitialNameWarnsOnceAndThenUsesItsCopyOfDefault) {
    AdPlacementsController placements;
    placements.AddPlacement(
        AdPlacementSpec(AdModule::Interstitial, "Default", {rules.Make(AdModule::Interstitial, "default")}));
    placements.AddPlacement(
        AdPlacementSpec(AdModule::RewardedVideo, "Default", {rules.Make(AdModule::RewardedVideo, "video")}));

    EXPECT_TRUE(placements.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Mystery"));
    EXPECT_TRUE(log().Contains(
        Engine::LogType::Warning,
        "Can't find Interstitial placement for Mystery. Default placements configuration will be used"));
    rules.Set("default", false);
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Mystery"));
    // The first call stored a copy under Mystery; the second finds it and has no reason to warn
    // again.
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 1u);
    // The copied parameter is asked with the requested name, hence default@Mystery and not
    // default@Default.
    EXPECT_EQ(rules.calls, (std::vector<std::string>{"default@Mystery", "default@Mystery"}));

    // The copy was made when first asked: a later Default does not change it.
    placements.AddPlacement(AdPlacementSpec(AdModule::Interstitial, "Default", {}));
    // The new Default has no parameters and would answer true. False shows that the copy still
    // asks the old parameter, whose answer was set to false above.
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Mystery"));
    ASSERT_NE(placements.GetPlacement(AdModule::Interstitial, "Mystery"), nullptr);

    // Rewarded names are served the same way, silently.
    EXPECT_TRUE(placements.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "shop"));
    EXPECT_NE(placements.GetPlacement(AdModule::RewardedVideo, "shop"), nullptr);
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 1u);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

TEST_F(AdPlacementsTest, AModuleWithoutDefaultOrWithoutPlacementsAnswersFalseWithAnError) {
    AdPlacementsController placements;
    // Interstitial has a placement but no Default to copy. Asking for Other therefore warns about
    // Other, reports the missing Default as an error and stores nothing under the requested name.
    placements.AddPlacement(AdPlacementSpec(AdModule::Interstitial, "BeforeResult", {}));

    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Other"));
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "Can't find Interstitial placement for Other."));
    EXPECT_TRUE(log().ContainsError("Can't find Interstitial placement for Default"));
    EXPECT_EQ(placements.GetPlacement(AdModule::Interstitial, "Other"), nullptr);

    log().Clear();
    // Here Default itself is requested, so there is nothing further to fall back to: the error
    // comes without the warning.
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Banner, "Default"));
    EXPECT_TRUE(log().ContainsError("Can't find Banner placement for Default"));
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u);
}

TEST_F(AdPlacementsTest, TheLibraryReplacesAParameterOfTheSameNameAndRefusesUnknownOnes) {
    AdAvailabilityParametersLib lib;
    // Both entries share one name, and so one answer in rules; only the module tells them apart in
    // the library.
    lib.Add({rules.Make(AdModule::Banner, "Default"), rules.Make(AdModule::Interstitial, "Default")});
    rules.Set("Default", false);
    // This has the module and name of an existing entry and takes its place. Its predicate ignores
    // rules, where Default is now false, so a yes for Banner can come only from the replacement,
    // while Interstitial still answers no.
    lib.Add(AdAvailabilityParameter(
        AdModule::Banner, "Default",
        AdAvailabilityParameter::Predicate([](const std::string&) { return true; }), 5));

    EXPECT_EQ(lib.GetAdAvailabilityParameter(AdModule::Banner, "Default").Priority(), 5);
    EXPECT_TRUE(lib.GetAdAvailabilityParameter(AdModule::Banner, "Default").IsAvailable("x"));
    EXPECT_FALSE(lib.GetAdAvailabilityParameter(AdModule::Interstitial, "Default").IsAvailable("x"));
    EXPECT_THROW(lib.GetAdAvailabilityParameter(AdModule::Interstitial, "Missing"),
                 System::KeyNotFoundException);
    // The name is known for two other modules, but a lookup must not borrow their parameters.
    EXPECT_THROW(lib.GetAdAvailabilityParameter(AdModule::RewardedVideo, "Default"),
                 System::KeyNotFoundException);
}

TEST_F(AdPlacementsTest, TheBuilderMakesNewOrDerivedPlacementsFromSettingsModels) {
    AdAvailabilityParametersLib lib;
    lib.Add({rules.Make(AdModule::Interstitial, "a"), rules.Make(AdModule::Interstitial, "b", -1)});
    AdPlacementsController placements;
    AdPlacementBuilder builder(lib, placements);

    AdPlacementSpec fresh = builder.CreatePlacementSpec(
        AdPlacementModel(AdModule::Interstitial, "Custom", {"a", "b"}, rules.Checker("custom")));
    // b has priority -1, so it precedes a although the model lists it second.
    EXPECT_EQ(Names(fresh), (std::vector<std::string>{"b", "a"}));
    // The builder looks up a base by name in this controller, so Custom must be registered before
    // Child can refer to it.
    placements.AddPlacement(fresh);

    AdPlacementSpec derived =
        builder.CreatePlacementSpec(AdPlacementModel(AdModule::Interstitial, "Child", "Custom", {"a"}, {}));
    // Child's own a is joined with the inherited b and a, then sorted: b at -1, followed by both
    // entries at 0. Duplicates are kept.
    EXPECT_EQ(Names(derived), (std::vector<std::string>{"b", "a", "a"}));
    rules.calls.clear();
    EXPECT_TRUE(derived.IsAvailable("Child"));
    // Child's model has no checker, so the last call is the one inherited from Custom, asked with
    // the child's name.
    EXPECT_EQ(rules.calls.back(), "custom@Child");

    // An empty existing name counts as none.
    EXPECT_EQ(builder.CreatePlacementSpec(AdPlacementModel(AdModule::Interstitial, "Empty", "", {"a"}, {}))
                  .AdAvailabilityParameters()
                  .size(),
              1u);
    // The catch compares the message as well as the type, and ADD_FAILURE covers the case where
    // nothing is thrown.
    try {
        builder.CreatePlacementSpec(AdPlacementModel(AdModule::Interstitial, "Orphan", "Nowhere", {}, {}));
        ADD_FAILURE() << "no error";
    } catch (const System::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Interstitial placement with name Nowhere doesn't exist");
    }
    // The library holds a for Interstitial only, so a Banner model that names it is refused.
    EXPECT_THROW(builder.CreatePlacementSpec(AdPlacementModel(AdModule::Banner, "Wrong", {"a"}, {})),
                 System::KeyNotFoundException);
}

}  // namespace
