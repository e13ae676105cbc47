/*
 * Checks how a sender delivers an event while its list of subscribers changes, while subscribers
 * throw and while objects are destroyed. Recording subscribers add "name:message" entries to one
 * shared journal, so the order of calls across them can be compared as a plain list. The main test
 * lets the first subscriber act once in the middle of a dispatch and then sends a second event to
 * show which list is left. The others cover collected errors, absent subscribers and leaving from
 * a destroy hook.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "game/shell/Instantiator.h"
#include "game/shell/StaticContainer.h"
#include "runtime/Exceptions.h"
#include "tests/game/shell/StaticTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingSubscriber.h"

namespace {

using namespace Tarv;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Testing::RecordingSubscriber;

using Journal = std::vector<std::string>;
using SenderStatic = Testing::NumberedStatic<StaticType::Files>;

class SubscriberDispatchTest : public Testing::EngineFixture {
protected:
    // All subscribers write to the same journal, so a test sees the order between them and not
    // only what each one heard.
    RecordingSubscriber* MakeSubscriber(const std::string& name) {
        auto* subscriber = Engine::GameObject::Create(name)->AddComponent<RecordingSubscriber>();
        subscriber->journal = journal;
        return subscriber;
    }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// What the first subscriber does the first time it hears an event, while the sender dispatches.
struct Stage {
    // Handles instead of raw pointers, because some rows destroy the sender or B. A handle then
    // tests false, which the loop relies on before it sends the second event.
    Engine::Ref<SenderStatic> sender;
    Engine::Ref<RecordingSubscriber> a, b, c;
    // The rows' lambdas capture nothing, so this is how they create a subscriber that writes to
    // the fixture's journal.
    std::function<RecordingSubscriber*(const std::string&)> make;
};

TEST_F(SubscriberDispatchTest, ChangesDuringADispatchReachNobodyTwiceAndSkipNobody) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> duringA;
        Journal first;   // the dispatch in which A acts
        Journal second;  // the next one
    };
    // The subscribers start as A, B, C. A newcomer is reached in the running dispatch, after C; a
    // removed one is dropped before its turn; one that is removed and added back keeps its old
    // place, now and in the next dispatch. Removal therefore cannot simply erase the entry and let
    // a later add append it, or B would end up behind C.
    const Case cases[] = {
        {"A adds D: reached at once",
         [](Stage& s) { s.sender->AddSubscriber(s.make("D")); },
         {"A:Cheat", "B:Cheat", "C:Cheat", "D:Cheat"},
         {"A:TranslateAll", "B:TranslateAll", "C:TranslateAll", "D:TranslateAll"}},
        {"A adds B again: nothing",
         [](Stage& s) { s.sender->AddSubscriber(s.b.Get()); },
         {"A:Cheat", "B:Cheat", "C:Cheat"},
         {"A:TranslateAll", "B:TranslateAll", "C:TranslateAll"}},
        {"A removes B before its turn",
         [](Stage& s) { s.sender->RemoveSubscriber(s.b.Get()); },
         {"A:Cheat", "C:Cheat"},
         {"A:TranslateAll", "C:TranslateAll"}},
        {"A removes itself: B is not skipped",
         [](Stage& s) { s.sender->RemoveSubscriber(s.a.Get()); },
         {"A:Cheat", "B:Cheat", "C:Cheat"},
         {"B:TranslateAll", "C:TranslateAll"}},
        {"A removes B and adds it back: B keeps its turn",
         [](Stage& s) {
             s.sender->RemoveSubscriber(s.b.Get());
             s.sender->AddSubscriber(s.b.Get());
         },
         {"A:Cheat", "B:Cheat", "C:Cheat"},
         {"A:TranslateAll", "B:TranslateAll", "C:TranslateAll"}},
        {"A removes itself and adds itself back: not called twice",
         [](Stage& s) {
             // A has already heard this event, so coming back must not earn it a second call, yet
             // it must still be first for the next event.
             s.sender->RemoveSubscriber(s.a.Get());
             s.sender->AddSubscriber(s.a.Get());
         },
         {"A:Cheat", "B:Cheat", "C:Cheat"},
         {"A:TranslateAll", "B:TranslateAll", "C:TranslateAll"}},
        {"A destroys B",
         [](Stage& s) { Engine::Object::Destroy(s.b->gameObject()); },
         {"A:Cheat", "C:Cheat"},
         {"A:TranslateAll", "C:TranslateAll"}},
        {"A destroys B at once",
         [](Stage& s) { Engine::Object::DestroyImmediate(s.b->gameObject()); },
         {"A:Cheat", "C:Cheat"},
         {"A:TranslateAll", "C:TranslateAll"}},
        {"A removes B, then the sender dispatches again inside",
         [](Stage& s) {
             // The inner Debug dispatch runs to its end, to A and C, before the outer one goes on
             // to C with Cheat. B stays out of both, and the end of the inner dispatch must not
             // disturb the place the outer one has reached.
             s.sender->RemoveSubscriber(s.b.Get());
             s.sender->Event(Message::Debug, {});
         },
         {"A:Cheat", "A:Debug", "C:Debug", "C:Cheat"},
         {"A:TranslateAll", "C:TranslateAll"}},
        {"A destroys the sender at once: its last words reach everyone, then the dispatch goes on",
         [](Stage& s) { Engine::Object::DestroyImmediate(s.sender->gameObject()); },
         {"A:Cheat", "A:DestroyStatic", "B:DestroyStatic", "C:DestroyStatic", "B:Cheat", "C:Cheat"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Player::Reset();
        // Cleared after the reset, so that anything recorded while the previous row's objects go
        // away is not counted for this row.
        journal->clear();
        Stage scene;
        scene.make = [this](const std::string& name) { return MakeSubscriber(name); };
        scene.sender = Engine::GameObject::Create("Sender")->AddComponent<SenderStatic>();
        scene.a = MakeSubscriber("A");
        scene.b = MakeSubscriber("B");
        scene.c = MakeSubscriber("C");
        // The order of adding is the order of calls that the table expects.
        for (auto* s : {scene.a.Get(), scene.b.Get(), scene.c.Get()}) scene.sender->AddSubscriber(s);
        bool acted = false;
        scene.a->onReaction = [&](RecordingSubscriber&, Message) {
            // The flag is raised before the action runs. Events that the action itself causes,
            // such as Debug or DestroyStatic, reach A again and would otherwise start the action a
            // second time.
            if (!std::exchange(acted, true)) c.duringA(scene);
        };

        scene.sender->Event(Message::Cheat, {});
        EXPECT_THAT(*journal, ElementsAreArray(c.first));
        journal->clear();
        // In the row that destroys the sender the handle tests false, so nothing is sent and the
        // journal stays empty, as that row expects.
        if (scene.sender) scene.sender->Event(Message::TranslateAll, {});
        EXPECT_THAT(*journal, ElementsAreArray(c.second));
    }
}

TEST_F(SubscriberDispatchTest, AThrowingSubscriberDoesNotSilenceTheRestAndTheErrorsComeBackTogether) {
    auto* sender = Engine::GameObject::Create("Sender")->AddComponent<SenderStatic>();
    RecordingSubscriber* subscribers[] = {MakeSubscriber("A"), MakeSubscriber("B"), MakeSubscriber("C")};
    // A and C throw and B between them does not, so B's entry shows that the dispatch goes on
    // after an error. The two exceptions are of different types, one from the runtime and one from
    // the standard library, and both must be collected.
    subscribers[0]->onReaction = [](RecordingSubscriber&, Message) {
        throw System::InvalidOperationException("A failed");
    };
    subscribers[2]->onReaction = [](RecordingSubscriber&, Message) { throw std::runtime_error("C failed"); };
    for (auto* s : subscribers) sender->AddSubscriber(s);

    try {
        sender->Event(Message::Cheat, {});
        // Reached only when Event returns normally; without it, a dispatch that dropped the errors
        // would still pass the journal check below.
        FAIL() << "the errors were swallowed";
    } catch (const System::AggregateException& error) {
        // Must stop the test on a wrong size, because the next lines index the list. The errors
        // come in the order in which the subscribers were called.
        ASSERT_EQ(error.InnerExceptions().size(), 2u);
        EXPECT_EQ(System::ExceptionMessage(error.InnerExceptions()[0]), "A failed");
        EXPECT_EQ(System::ExceptionMessage(error.InnerExceptions()[1]), "C failed");
    }
    EXPECT_THAT(*journal, ElementsAre("A:Cheat", "B:Cheat", "C:Cheat"));

    // The list is whole again afterwards.
    journal->clear();
    // With the throwing reactions taken off, the next event shows that A and C were not dropped
    // from the list for having failed.
    subscribers[0]->onReaction = nullptr;
    subscribers[2]->onReaction = nullptr;
    sender->Event(Message::TranslateAll, {});
    EXPECT_THAT(*journal, ElementsAre("A:TranslateAll", "B:TranslateAll", "C:TranslateAll"));
}

TEST_F(SubscriberDispatchTest, AFailingListenerOfTheDestroyMessageStillLetsTheStaticUnregister) {
    auto* sender = Engine::GameObject::Create("Sender")->AddComponent<SenderStatic>();
    RecordingSubscriber* listener = MakeSubscriber("A");
    listener->onReaction = [](RecordingSubscriber&, Message) { throw std::runtime_error("A failed"); };
    sender->AddSubscriber(listener);

    // Destroying the static sends its farewell message, so the listener throws in the middle of
    // the destroy hook. The container must still give up its entry, or it would go on handing out
    // a destroyed static.
    Engine::Object::Destroy(sender->gameObject());
    EXPECT_EQ(StaticContainer::Get(StaticType::Files), nullptr);
    EXPECT_TRUE(log().Contains(Engine::LogType::Exception, "A failed"))
        << "the engine logs what the hook threw";
}

TEST_F(SubscriberDispatchTest,
       AnAbsentSubscriberIsRefusedWithAnErrorByStaticsAndTheContainerAndIgnoredByAnInstantiator) {
    auto* files = Engine::GameObject::Create("Store")->AddComponent<SenderStatic>();
    auto* instantiator = Engine::GameObject::Create("Maker")->AddComponent<Instantiator>();
    RecordingSubscriber* gone = MakeSubscriber("Gone");
    // The pointer stays non-null after this, so a plain null check would let the subscriber in;
    // whether the engine object is still alive has to be asked as well.
    Engine::Object::Destroy(gone->gameObject());

    struct Case {
        const char* name;
        ISender* sender;
        const char* error;  // none: nothing logged
    };
    // The static's message goes on with its type and the name of its object, here "[Files] Store".
    const Case cases[] = {
        {"static", files, "Subscriber is null! [Files] Store"},
        {"container", &StaticContainer::Instance(), "Subscriber is null! "},
        {"instantiator", instantiator, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ISubscriber* absent : {static_cast<ISubscriber*>(nullptr), static_cast<ISubscriber*>(gone)}) {
            // Cleared for each absent subscriber, since the checks below expect one error per call
            // and not a running total.
            log().Clear();
            c.sender->AddSubscriber(absent);
            EXPECT_THAT(c.sender->Subscribers(), IsEmpty());
            if (c.error) {
                EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);
                EXPECT_TRUE(log().ContainsError(c.error));
            } else {
                EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
            }
        }
    }
}

TEST_F(SubscriberDispatchTest, ASubscriberThatIsNoEngineObjectIsHeldUntilItIsRemoved) {
    // A plain object on the stack, with no engine object whose life could be checked. The sender
    // is given only its address, so it has to be removed before it goes out of scope.
    struct Plain : ISubscriber {
        std::vector<Message> heard;
        std::string Description() const override { return "plain"; }
        void SetDescription(std::string) override {}
        void Reaction(Message message, const MessageParameters&) override { heard.push_back(message); }
    } plain;
    auto* sender = Engine::GameObject::Create("Sender")->AddComponent<SenderStatic>();
    sender->AddSubscriber(&plain);
    // Adding it a second time has no effect: Cheat is heard once, and a single removal is enough
    // to keep Debug away.
    sender->AddSubscriber(&plain);
    sender->Event(Message::Cheat, {});
    sender->RemoveSubscriber(&plain);
    sender->Event(Message::Debug, {});
    EXPECT_THAT(plain.heard, ElementsAre(Message::Cheat));
}

TEST_F(SubscriberDispatchTest, ASubscriberCanLeaveFromItsOwnDestroyHook) {
    // Inside its destroy hook a component's handles already test false; it must still be found.
    struct Leaving : Engine::Component, ISubscriber {
        Engine::Ref<SenderStatic> sender;
        std::string Description() const override { return "leaving"; }
        void SetDescription(std::string) override {}
        void Reaction(Message, const MessageParameters&) override {}
        void OnDestroy() override {
            Engine::Component::OnDestroy();
            // Passes `this` while the component is already being destroyed, so the removal must
            // find the entry without first asking whether the subscriber is alive.
            if (sender) sender->RemoveSubscriber(this);
        }
    };
    auto* sender = Engine::GameObject::Create("Sender")->AddComponent<SenderStatic>();
    auto* leaving = Engine::GameObject::Create("Leaving")->AddComponent<Leaving>();
    leaving->sender = sender;
    sender->AddSubscriber(leaving);
    RecordingSubscriber* stays = MakeSubscriber("Stays");
    sender->AddSubscriber(stays);

    // The immediate form runs the destroy hook before it returns, so the list can be checked
    // straight away.
    Engine::Object::DestroyImmediate(leaving->gameObject());
    ASSERT_EQ(sender->Subscribers().size(), 1u);
    EXPECT_EQ(sender->Subscribers()[0], stays);
}

}  // namespace
