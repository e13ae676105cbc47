/*
 * Exercises the static accessors through which components reach shared services, and the unique id
 * helper. A static becomes reachable once its component is added to a game object. The accessor
 * then looks it up by number, checks that it has the wanted interface and, for analytics, keeps it
 * until it is destroyed. Log warnings about repeated lookups serve as evidence of whether a cached
 * answer was used.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/core/contracts/IAnalytics.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ICheatController.h"
#include "game/shell/IDevelopmentInfo.h"
#include "game/shell/ILocalization.h"
#include "runtime/Guid.h"
#include "tests/game/shell/StaticTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingAnalyticsStatic.h"

namespace {

using namespace Tarv;
using Testing::RecordingAnalyticsStatic;

// Adding the component is what registers the static, so the order of these calls decides which one
// a lookup finds.
Testing::RecordingAnalyticsStatic* MakeAnalytics(const std::string& name) {
    return Engine::GameObject::Create(name)->AddComponent<RecordingAnalyticsStatic>();
}

class ComponentBaseTest : public Testing::EngineFixture {};

TEST_F(ComponentBaseTest, AnalyticsIsFoundOnceAndKeptWhileItsStaticLives) {
    EXPECT_EQ(ComponentBase::Analytics(), nullptr);
    RecordingAnalyticsStatic* first = MakeAnalytics("First");
    ASSERT_EQ(ComponentBase::Analytics(), first);
    ComponentBase::Analytics()->SendEvent("level_start", {{"level", 1}});
    EXPECT_EQ(first->recorder->EventsNamed("level_start").size(), 1u);

    // Repeated lookups of one type log a warning, as the DevelopmentInfo test shows, so five calls
    // without one prove that the cached pointer answered.
    log().Clear();
    for (int i = 0; i < 5; ++i) ComponentBase::Analytics();
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u) << "a cached static is not looked up again";

    // A later static of the number does not displace the cached one while it lives.
    MakeAnalytics("Second");
    EXPECT_EQ(ComponentBase::Analytics(), first);
}

TEST_F(ComponentBaseTest, OnceTheCachedStaticIsDestroyedTheNextUseLooksUpAgain) {
    // No accessor runs between the two creations, so nothing is cached yet and the first lookup
    // meets the newer registration.
    RecordingAnalyticsStatic* first = MakeAnalytics("First");
    RecordingAnalyticsStatic* second = MakeAnalytics("Second");  // replaces the first in the container
    ASSERT_EQ(ComponentBase::Analytics(), second);
    Engine::Object::Destroy(second->gameObject());
    EXPECT_EQ(ComponentBase::Analytics(), nullptr) << "the first was replaced, so nothing is registered";

    // The first static is still alive at this point, so the null above comes from its lost
    // registration and not from its destruction.
    EXPECT_FALSE(first->IsEmpty());

    RecordingAnalyticsStatic* third = MakeAnalytics("Third");
    EXPECT_EQ(ComponentBase::Analytics(), third);
}

TEST_F(ComponentBaseTest, AccessorsAnswerOnlyAStaticOfTheirInterface) {
    // Registered under 10 and 904, but neither is a localization or a console.
    Engine::GameObject::Create("NotLocalization")
        ->AddComponent<Testing::NumberedStatic<StaticType::Localization>>();
    Engine::GameObject::Create("NotConsole")
        ->AddComponent<Testing::NumberedStatic<StaticType::CheatController>>();
    // Messages logged while the statics were being created must not count for the checks on the
    // accessors below.
    log().Clear();
    EXPECT_EQ(ComponentBase::Localizator(), nullptr);
    EXPECT_EQ(ComponentBase::CheatController(), nullptr);
    EXPECT_TRUE(
        log().Contains(Engine::LogType::Log, "Static with type Localization not initialized! Fix IT!"));
    EXPECT_TRUE(
        log().Contains(Engine::LogType::Log, "Static with type CheatController not initialized! Fix IT!"));

    // A static with the right interface takes over the number, and the accessor finds it although
    // its previous call failed: a miss is not remembered.
    auto* localization =
        Engine::GameObject::Create("Localization")->AddComponent<Testing::OneKeyLocalization>();
    ILocalization* found = ComponentBase::Localizator();
    ASSERT_EQ(found, localization);
    std::string text;
    EXPECT_TRUE(found->TryLocalize("label_level", text));
    EXPECT_EQ(text, "Level");
}

// With nothing found there is nothing to cache, so both calls reach the container and the second
// brings its count to 2, which triggers the warning.
TEST_F(ComponentBaseTest, DevelopmentInfoIsNeverServedAndEveryLookupAfterTheFirstWarns) {
    EXPECT_EQ(ComponentBase::DevelopmentInfo(), nullptr);
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u);
    EXPECT_EQ(ComponentBase::DevelopmentInfo(), nullptr);
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "Too more calls: DevelopmentInfo=>2"));
}

TEST_F(ComponentBaseTest, UniqueIdsAreFreshGuidText) {
    const std::string first = ComponentBase::GetUniqueID();
    System::Guid parsed;
    EXPECT_TRUE(System::Guid::TryParse(first, parsed));
    // The round trip through the parser shows that the id is already in the exact form that
    // Guid::ToString writes, not merely in one that can be parsed.
    EXPECT_EQ(parsed.ToString(), first);
    EXPECT_NE(ComponentBase::GetUniqueID(), first);
}

}  // namespace
