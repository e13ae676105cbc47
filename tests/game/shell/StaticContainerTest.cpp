/*
 * Checks the registry that maps a static's type to its live instance. Statics enter it when their
 * component is created and leave it when destroyed, and both go through the same setter, which
 * notifies the container's subscribers. The tests build statics of chosen types, attach a
 * recording listener and compare the registry, the messages heard and the log. The typed lookup
 * also counts its calls and warns, while the plain lookup stays silent, so the tests keep the two
 * apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "game/shell/ExtensionsBaseStatics.h"
#include "game/shell/ILocalization.h"
#include "game/shell/StaticContainer.h"
#include "tests/game/shell/StaticTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingSubscriber.h"

namespace {

using namespace Tarv;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::NumberedStatic;
using Testing::RecordingSubscriber;

using FilesStatic = NumberedStatic<StaticType::Files>;
using PatternStatic = NumberedStatic<StaticType::StaticPattern>;

// Adding the component is already what registers the static while the game is playing, so callers
// need no further call.
template <class T>
T* MakeStatic(const std::string& name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

class StaticContainerTest : public Testing::EngineFixture {
protected:
    // Listens to the container from now on.
    RecordingSubscriber* ListenToContainer() {
        auto* listener = Engine::GameObject::Create("Listener")->AddComponent<RecordingSubscriber>();
        // Subscribing is left to the moment of the call, so registrations made earlier in a test
        // are not among the messages heard.
        StaticContainer::Instance().AddSubscriber(listener);
        return listener;
    }
    static std::vector<StaticType> TypesSent(const RecordingSubscriber& listener) {
        std::vector<StaticType> types;
        for (const auto& heard : listener.heard()) {
            EXPECT_EQ(heard.message, Message::StaticInicialized);
            // The first parameter of the message carries the type whose entry was set.
            types.push_back(ExtensionsBase::Get<StaticType>(heard.parameters, 0));
        }
        return types;
    }
};

// The notice does not depend on a change: setting the same static again or removing an absent one
// sends it too. In the "remove" case First is placed under Files and then null is set, which gives
// one message and an empty entry.
TEST_F(StaticContainerTest, EverySetSendsStaticInicializedOnceWhetherOrNotAnythingChanged) {
    struct Case {
        const char* name;
        int before;  // 0 none, 1 first, 2 second registered under Files before the call
        int given;   // what is set
    };
    const Case cases[] = {
        {"add", 0, 1},
        {"replace", 1, 2},
        {"set the same again", 1, 1},
        {"remove", 1, 0},
        {"remove a type that is not registered", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the registry and its subscribers between cases, so a case with nothing registered
        // really starts empty.
        Engine::Player::Reset();
        // Registered under their own number (23); placed under Files by hand.
        StaticBehaviour* statics[] = {nullptr, MakeStatic<PatternStatic>("First"),
                                      MakeStatic<PatternStatic>("Second")};
        // Done before the listener is attached, so that only the call under test is recorded.
        if (c.before) StaticContainer::Set(StaticType::Files, statics[c.before]);
        RecordingSubscriber* listener = ListenToContainer();

        StaticContainer::Set(StaticType::Files, statics[c.given]);

        EXPECT_EQ(StaticContainer::Get(StaticType::Files), statics[c.given]);
        EXPECT_THAT(TypesSent(*listener), ElementsAre(StaticType::Files));
        EXPECT_EQ(StaticContainer::Get(StaticType::StaticPattern), statics[2]) << "the later of the two";
    }
}

TEST_F(StaticContainerTest, StaticsRegisterWhenCreatedAndUnregisterWhenDestroyed) {
    RecordingSubscriber* listener = ListenToContainer();
    auto* files = MakeStatic<FilesStatic>("Files");
    EXPECT_EQ(StaticContainer::Get(StaticType::Files), files);
    EXPECT_TRUE(ExtensionsBase::Exists(StaticType::Files));

    Engine::Object::Destroy(files->gameObject());
    EXPECT_EQ(StaticContainer::Get(StaticType::Files), nullptr);
    EXPECT_FALSE(ExtensionsBase::Exists(StaticType::Files));
    // Two messages: one from registering and one from leaving the registry.
    EXPECT_THAT(TypesSent(*listener), ElementsAre(StaticType::Files, StaticType::Files));
}

// A static may clear its entry only while the entry is still its own. Otherwise the late end of
// the older one would remove the newer, although it must still send DestroyStatic to its own
// subscribers.
TEST_F(StaticContainerTest,
       AReplacedStaticDestroyedLaterLeavesTheNewerRegisteredAndStillTellsItsSubscribers) {
    auto* older = MakeStatic<FilesStatic>("Older");
    auto* olderListener = Engine::GameObject::Create("OlderListener")->AddComponent<RecordingSubscriber>();
    older->AddSubscriber(olderListener);
    auto* newer = MakeStatic<FilesStatic>("Newer");
    ASSERT_EQ(StaticContainer::Get(StaticType::Files), newer);

    // Attached after the newer static took the entry, so an empty list means that destroying the
    // older one did not call the setter.
    RecordingSubscriber* containerListener = ListenToContainer();
    Engine::Object::Destroy(older->gameObject());

    EXPECT_EQ(StaticContainer::Get(StaticType::Files), newer);
    EXPECT_THAT(TypesSent(*containerListener), IsEmpty()) << "the newer entry was left alone";
    ASSERT_EQ(olderListener->heard().size(), 1u);
    EXPECT_EQ(olderListener->heard()[0].message, Message::DestroyStatic);
    EXPECT_EQ(ExtensionsBase::Get<StaticType>(olderListener->heard()[0].parameters, 0), StaticType::Files);

    Engine::Object::Destroy(newer->gameObject());
    EXPECT_EQ(StaticContainer::Get(StaticType::Files), nullptr);
}

// The count goes up for a lookup that finds the static and for one that finds none, but not for a
// wrong interface. Here the calls run: wrong interface, not counted; found, 1; missing, 2 with a
// warning; missing, 3 with a warning.
TEST_F(StaticContainerTest, TypedLookupsAreCountedAndAWrongInterfaceIsReportedWithoutCounting) {
    auto* wrong = MakeStatic<NumberedStatic<StaticType::Localization>>("NotALocalization");
    // Drops what was logged while the static was created, so the checks on warnings cover the
    // lookups alone.
    log().Clear();

    EXPECT_EQ(StaticContainer::Get<ILocalization>(StaticType::Localization), nullptr);
    EXPECT_TRUE(
        log().Contains(Engine::LogType::Log, "Static with type Localization not initialized! Fix IT!"));
    EXPECT_EQ(StaticContainer::Get<StaticBehaviour>(StaticType::Localization), wrong) << "counted: the first";
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u);

    Engine::Object::Destroy(wrong->gameObject());
    EXPECT_EQ(StaticContainer::Get<ILocalization>(StaticType::Localization), nullptr);
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "Too more calls: Localization=>2"));
    EXPECT_EQ(StaticContainer::Get<ILocalization>(StaticType::Localization), nullptr);
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "Too more calls: Localization=>3"));

    log().Clear();
    EXPECT_EQ(StaticContainer::Get(StaticType::Localization), nullptr);
    EXPECT_THAT(log().Entries(), IsEmpty()) << "the plain lookup neither counts nor logs";
}

// Misses count as well: the first is silent and the second warns with 2. Having warned does not
// stop a later lookup from finding the static.
TEST_F(StaticContainerTest, TwoLookupsBeforeTheStaticRegistersWarnAtTheSecond) {
    EXPECT_EQ(StaticContainer::Get<ILocalization>(StaticType::Localization), nullptr);
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u);
    EXPECT_EQ(StaticContainer::Get<ILocalization>(StaticType::Localization), nullptr);
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "Too more calls: Localization=>2"));

    auto* localization = MakeStatic<Testing::OneKeyLocalization>("Localization");
    EXPECT_EQ(StaticContainer::Get<ILocalization>(StaticType::Localization), localization);
}

TEST_F(StaticContainerTest, OutsideTheRunningGameStaticsNeitherRegisterNorUnregister) {
    auto* kept = MakeStatic<FilesStatic>("Kept");
    // With the game not playing, creating a static adds no entry and destroying one removes none.
    // The switch is turned back on before the checks, so they run as in a normal game.
    Engine::Application::SetIsPlaying(false);
    auto* unregistered = MakeStatic<NumberedStatic<StaticType::Analytics>>("Analytics");
    Engine::Object::Destroy(kept->gameObject());
    Engine::Application::SetIsPlaying(true);

    EXPECT_EQ(StaticContainer::Get(StaticType::Analytics), nullptr);
    EXPECT_FALSE(unregistered->IsEmpty());
    // The entry of the destroyed static is still there, but it counts as none.
    EXPECT_EQ(StaticContainer::Get(StaticType::Files), nullptr);
    EXPECT_FALSE(ExtensionsBase::Exists(StaticType::Files));
    EXPECT_EQ(StaticContainer::Get<StaticBehaviour>(StaticType::Files), nullptr);
}

TEST_F(StaticContainerTest, StaticsKeepTheirRootAcrossSceneLoadsUnlessTheyAreToldOtherwise) {
    Engine::Templates::Register("Statics/Leaving", [](Engine::GameObject& root) {
        // Turned off for this one static, so it stays in its scene and goes when the next scene
        // loads.
        root.AddComponent<NumberedStatic<StaticType::Sounds>>()->dontDestroy = false;
    });
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene) {
        auto* holder = Engine::GameObject::Create("Holder");
        // Placed under a parent on purpose: it is the root, Holder, that has to be carried over,
        // and the child with it.
        Engine::GameObject::Create("Files", holder->transform())->AddComponent<FilesStatic>();
        Engine::Object::Instantiate(*Engine::Templates::Find("Statics/Leaving"));
    });
    Engine::SceneManager::RegisterScene("Room", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Main");
    StepFrames(1);
    ASSERT_TRUE(ExtensionsBase::Exists(StaticType::Files));
    ASSERT_TRUE(ExtensionsBase::Exists(StaticType::Sounds));

    Engine::SceneManager::LoadScene("Room");
    // The new scene takes effect with a stepped frame, so the checks have to wait for it.
    StepFrames(1);
    EXPECT_TRUE(ExtensionsBase::Exists(StaticType::Files)) << "its root went along to the persistent scene";
    EXPECT_TRUE(Engine::GameObject::Find("Holder"));
    EXPECT_FALSE(ExtensionsBase::Exists(StaticType::Sounds));
}

TEST_F(StaticContainerTest, AnEngineResetEmptiesTheRegistryAndItsCounts) {
    MakeStatic<FilesStatic>("Files");
    // Not a component and not owned by the engine, so destroying objects cannot unsubscribe it;
    // only the container's own reset can take it off the list.
    struct PlainListener : ISubscriber {
        std::string Description() const override { return "plain"; }
        void SetDescription(std::string) override {}
        void Reaction(Message, const MessageParameters&) override {}
    } plainListener;
    StaticContainer::Instance().AddSubscriber(&plainListener);
    // Counted as the first call. If the count outlived the reset, the same lookup below would be
    // the second and would log a warning.
    StaticContainer::Get<StaticBehaviour>(StaticType::Files);

    Engine::Player::Reset();
    log().Clear();
    EXPECT_EQ(StaticContainer::Get<StaticBehaviour>(StaticType::Files), nullptr);
    EXPECT_EQ(log().Count(Engine::LogType::Warning), 0u);
    EXPECT_THAT(StaticContainer::Instance().Subscribers(), IsEmpty());
}

TEST_F(StaticContainerTest, AStaticDescribesItselfByItsTypeNameAndObjectName) {
    auto* files = MakeStatic<FilesStatic>("Store");
    EXPECT_EQ(files->Description(), "[Files] Store");
    // Setting the description renames the game object, and the bracketed type name is not part of
    // what is set.
    files->SetDescription("Renamed");
    EXPECT_EQ(files->gameObject()->name(), "Renamed");
    EXPECT_EQ(MakeStatic<PatternStatic>("Plain")->Description(), "[StaticPattern] Plain");
}

}  // namespace
