/*
 * Tests two groups of helpers for messages between the game's static components. The first reads
 * typed arguments from a message's mixed list, where an index counts only entries of the requested
 * type. The second forwards subscriptions, events and reactions to the component registered under
 * a static type, and does nothing while there is none or after it was destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "game/shell/Cheat.h"
#include "game/shell/ExtensionsBaseStatics.h"
#include "runtime/Box.h"
#include "tests/game/shell/StaticTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingSubscriber.h"

namespace {

using namespace Tarv;
using Tarv::CONSOLE::Cheat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Derived from System::Object so that they can stand in a message's argument list beside boxed
// values.
struct Shape : System::Object {};
struct Cake : Shape {};

TEST(ExtensionsBaseGetTest, ArgumentsAreReadByTypeAndPositionAmongTheirOwnType) {
    auto shape = std::make_shared<Shape>();
    auto cake = std::make_shared<Cake>();
    const MessageParameters cheatOn = {System::Box(Cheat::EnableAds), System::Box(true)};
    // The bools are at positions 1 and 5, so they have index 0 and 1 among their type. Shape
    // matches positions 2 and 4, Cake only 4.
    const MessageParameters mixed = {nullptr, System::Box(false), shape, System::Box(7),
                                     cake,    System::Box(true)};

    EXPECT_TRUE(ExtensionsBase::Get<bool>(cheatOn, 0));
    EXPECT_FALSE(ExtensionsBase::Get<bool>(cheatOn, 1))
        << "the bool is the entry with index 0 among the bools";
    EXPECT_EQ(ExtensionsBase::Get<Cheat>(cheatOn, 0), Cheat::EnableAds);
    // The list holds one Cheat, so index 1 finds nothing and answers the type's default instead of
    // failing.
    EXPECT_EQ(ExtensionsBase::Get<Cheat>(cheatOn, 1), Cheat::None);
    EXPECT_EQ(ExtensionsBase::Get<int>(cheatOn, 0), 0) << "an enumeration is no int";

    EXPECT_FALSE(ExtensionsBase::Get<bool>(mixed, 0)) << "the absent entry is not counted";
    EXPECT_TRUE(ExtensionsBase::Get<bool>(mixed, 1));
    EXPECT_EQ(ExtensionsBase::Get<int>(mixed, 0), 7);
    EXPECT_EQ(ExtensionsBase::Get<Shape>(mixed, 0), shape);
    EXPECT_EQ(ExtensionsBase::Get<Shape>(mixed, 1), cake) << "a derived object counts";
    EXPECT_EQ(ExtensionsBase::Get<Cake>(mixed, 0), cake) << "a base object is no Cake";
    // Objects answer null when nothing matches, values their default, so a caller can't tell a
    // missing bool from a false one.
    EXPECT_EQ(ExtensionsBase::Get<Cake>(mixed, 1), nullptr);
    EXPECT_EQ(ExtensionsBase::Get<bool>(mixed, -1), false);
    EXPECT_EQ(ExtensionsBase::Get<std::string>(MessageParameters{}, 0), "");
}

class ExtensionsBaseStaticsTest : public Testing::EngineFixture {};

TEST_F(ExtensionsBaseStaticsTest, GuardedForwardingReachesTheStaticOnlyWhileItExists) {
    auto* listener = Engine::GameObject::Create("Listener")->AddComponent<Testing::RecordingSubscriber>();
    // Nothing registered: each does nothing.
    ExtensionsBase::AddSubscriber(StaticType::Files, listener);
    ExtensionsBase::Event(StaticType::Files, Message::Cheat, {});
    ExtensionsBase::Reaction(StaticType::Files, Message::Cheat, {});
    EXPECT_THAT(listener->heard(), IsEmpty());
    // A missing static is an ordinary case here and leaves nothing in the log.
    EXPECT_THAT(log().Entries(), IsEmpty());

    // Adding the component is all it takes to make the static reachable under its type; the same
    // calls as above now arrive.
    auto* files = Engine::GameObject::Create("Files")->AddComponent<Testing::ListeningStatic>();
    ExtensionsBase::AddSubscriber(StaticType::Files, listener);
    EXPECT_THAT(files->Subscribers(), ElementsAre(listener));
    // The two go different ways: an event is passed on to the subscribers, a reaction is handled
    // by the static itself. Different messages are used so that a mix-up would show in either
    // list.
    ExtensionsBase::Event(StaticType::Files, Message::TranslateAll, {});
    ExtensionsBase::Reaction(StaticType::Files, Message::ProfileLoaded, {});
    EXPECT_THAT(listener->Messages(), ElementsAre(Message::TranslateAll));
    EXPECT_THAT(files->reactions, ElementsAre(Message::ProfileLoaded));
    ExtensionsBase::RemoveSubscriber(StaticType::Files, listener);
    EXPECT_THAT(files->Subscribers(), IsEmpty());

    // Destroyed outside the running game, so its entry stays: it no longer exists all the same.
    files->AddSubscriber(listener);
    Engine::Application::SetIsPlaying(false);
    Engine::Object::Destroy(files->gameObject());
    // Play mode is back on before the checks, so it is the destroyed object, not the stopped game,
    // that makes Exists answer false.
    Engine::Application::SetIsPlaying(true);
    EXPECT_FALSE(ExtensionsBase::Exists(StaticType::Files));
    ExtensionsBase::Event(StaticType::Files, Message::Cheat, {});
    // The listener had subscribed again before the destruction, so an event that still got through
    // would add a second entry.
    EXPECT_THAT(listener->Messages(), ElementsAre(Message::TranslateAll));
}

}  // namespace
