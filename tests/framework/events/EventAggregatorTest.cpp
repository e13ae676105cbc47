/*
 * Tests the publish and subscribe core: EventAggregator, the scopes it creates, and the static
 * EventDispatcher. Subscribers are functions, typed objects or whole objects; adding one yields a
 * token, and publishing calls the matching ones and gathers their tasks into one. The tests pin
 * how equal subscriptions merge, how errors travel, and what happens when subscriptions change
 * during a publication or from another thread. Lambdas capture locals by reference, so each
 * aggregator is used only within its own test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/contracts/PrivacyEvents.h"
#include "framework/core/events/EventAggregator.h"
#include "framework/core/events/EventDispatcher.h"
#include "framework/core/events/IEvent.h"
#include "runtime/TaskCompletionSource.h"

using namespace Modules::Atrium::Ioc;
using System::Task;

namespace {

struct Ping : IEvent {
    explicit Ping(int v = 0) : value(v) {}
    int value;
};
// This pair shows whether a subscriber to the base type hears events published as the derived
// type.
struct BasePing : IEvent {};
struct DerivedPing : BasePing {};
struct Pong : IEvent {};

using PingFunc = System::Func<Task<>, const Ping&>;

// Shared by the tests that use CountPing, so each of them sets it to zero first.
int staticHits = 0;
// A free function, because two PingFunc objects built from the same function pointer compare
// equal. The tests of merged subscriptions depend on that.
Task<> CountPing(const Ping&) {
    ++staticHits;
    return Task<>::CompletedTask();
}

// Keeps both a sum and a count: the sum shows which value arrived, the count how often. It returns
// an empty task, which the aggregator has to accept as no answer.
class PingCounter : public IEventSubscriber<Ping> {
public:
    Task<> OnHandleEventAsync(const Ping& evt) override {
        sum += evt.value;
        ++hits;
        return {};
    }
    int sum = 0;
    int hits = 0;
};

// Handles two event types as one object.
class TwoKinds : public IEventSubscriber<Ping>, public IEventSubscriber<Pong> {
public:
    Task<> OnHandleEventAsync(const Ping&) override {
        ++pings;
        return {};
    }
    Task<> OnHandleEventAsync(const Pong&) override {
        ++pongs;
        return {};
    }
    int pings = 0;
    int pongs = 0;
};

// A token that no aggregator has issued, used to show that removal refuses it.
class Token : public ISubscriptionToken {};

}  // namespace

TEST(EventAggregatorTest, PublishingWithNoSubscribersCompletesAtOnce) {
    EventAggregator aggregator;
    Task<> task = aggregator.PublishEventAsync(Ping{});
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(aggregator.SubscribersCount(), 0);
}

TEST(EventAggregatorTest, EqualSubscriptionsAreKeptOnce) {
    staticHits = 0;
    EventAggregator aggregator;
    PingFunc f(&CountPing);

    auto first = aggregator.AddSubscriber<Ping>(f);
    // Built separately from f, so it is equality of the target that merges the two and not
    // identity of the PingFunc object. A token is still returned for the duplicate.
    auto second = aggregator.AddSubscriber<Ping>(PingFunc(&CountPing));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
    aggregator.PublishEventAsync(Ping{});
    EXPECT_EQ(staticHits, 1);
    // Both tokens name the one subscription.
    EXPECT_TRUE(aggregator.RemoveSubscriber(second));
    // The first token is stale by now, since the subscription it named went away with the second.
    // Removal reports this with false and does not throw.
    EXPECT_FALSE(aggregator.RemoveSubscriber(first));

    auto counter = std::make_shared<PingCounter>();
    aggregator.AddSubscriber<Ping>(counter);
    aggregator.AddSubscriber<Ping>(counter);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
    // The same object subscribed as a whole is a different subscription.
    aggregator.AddSubscriberObject(counter);
    EXPECT_EQ(aggregator.SubscribersCount(), 2);
    aggregator.PublishEventAsync(Ping(5));
    // The value 5 arrives twice, once through the typed subscription and once through the
    // whole-object one.
    EXPECT_EQ(counter->sum, 10);
    // Removing by the subscriber finds the subscription without the token.
    EXPECT_TRUE(aggregator.RemoveSubscriber<Ping>(counter));
    EXPECT_TRUE(aggregator.RemoveSubscriberObject(counter));
    EXPECT_FALSE(aggregator.RemoveSubscriberObject(counter));
    EXPECT_EQ(aggregator.SubscribersCount(), 0);
}

TEST(EventAggregatorTest, NullSubscribersAndForeignTokens) {
    EventAggregator aggregator;
    // A null or empty subscriber yields a null token and leaves the count alone, so callers can
    // detect the refusal from the return value.
    EXPECT_EQ(aggregator.AddSubscriber<Ping>(std::shared_ptr<IEventSubscriber<Ping>>()), nullptr);
    EXPECT_EQ(aggregator.AddSubscriber<Ping>(PingFunc()), nullptr);
    EXPECT_EQ(aggregator.AddSubscriberObject(std::shared_ptr<TwoKinds>()), nullptr);
    EXPECT_FALSE(aggregator.RemoveSubscriber(std::make_shared<Token>()));
    EXPECT_FALSE(aggregator.RemoveSubscriber(SubscriptionToken()));
    EXPECT_FALSE(aggregator.RemoveSubscriber<Ping>(PingFunc()));
    EXPECT_EQ(aggregator.SubscribersCount(), 0);
}

// The event type is taken from the static type of the argument, not from the object behind the
// reference.
TEST(EventAggregatorTest, DelegateSubscribersMatchTheExactTypeAndObjectsEveryInterface) {
    EventAggregator aggregator;
    int baseHits = 0;
    aggregator.AddSubscriber<BasePing>(System::Func<Task<>, const BasePing&>([&](const BasePing&) {
        ++baseHits;
        return Task<>::CompletedTask();
    }));
    auto both = std::make_shared<TwoKinds>();
    aggregator.AddSubscriberObject(both);

    aggregator.PublishEventAsync(DerivedPing{});
    // The object is the same kind as in the line above, but the cast makes BasePing the published
    // type, and so this one reaches the delegate.
    aggregator.PublishEventAsync(static_cast<const BasePing&>(DerivedPing{}));
    aggregator.PublishEventAsync(Ping{});
    aggregator.PublishEventAsync(Pong{});
    // Subscribing the object once was enough for both of its interfaces, and each event reaches
    // only the handler of its own type.
    EXPECT_EQ(baseHits, 1) << "only the publication typed as the base type";
    EXPECT_EQ(both->pings, 1);
    EXPECT_EQ(both->pongs, 1);
}

TEST(EventAggregatorTest, ThrowingSubscriberDoesNotSilenceTheOthers) {
    EventAggregator aggregator;
    std::vector<std::string> calls;
    aggregator.AddSubscriber<Ping>(PingFunc([&](const Ping&) -> Task<> {
        calls.push_back("first");
        throw std::runtime_error("first failed");
    }));
    aggregator.AddSubscriber<Ping>(PingFunc([&](const Ping&) {
        calls.push_back("second");
        return Task<>::CompletedTask();
    }));
    aggregator.AddSubscriber<Ping>(PingFunc([&](const Ping&) -> Task<> {
        calls.push_back("third");
        throw std::logic_error("third failed");
    }));

    // Exceptions thrown inside a subscriber leave PublishEventAsync directly, wrapped in one
    // AggregateException, rather than through the returned task. They surface after the last
    // subscriber has run and stand in subscription order.
    try {
        aggregator.PublishEventAsync(Ping{});
        FAIL() << "the publisher must hear of the errors";
    } catch (const System::AggregateException& e) {
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(System::ExceptionMessage(e.InnerExceptions()[0]), "first failed");
        EXPECT_EQ(System::ExceptionMessage(e.InnerExceptions()[1]), "third failed");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

// Covers failures reported through a task, which, unlike thrown ones, end up in the task that the
// publisher receives.
TEST(EventAggregatorTest, AnsweredTaskWaitsForAndGathersSubscriberTasks) {
    EventAggregator aggregator;
    System::TaskCompletionSource<void> pending;
    // Stays unfinished until the test completes the source, which holds the combined task open
    // although the other subscribers have answered.
    aggregator.AddSubscriber<Ping>(PingFunc([&](const Ping&) { return pending.Task(); }));
    aggregator.AddSubscriber<Ping>(PingFunc([](const Ping&) {
        return Task<>::FromException(std::make_exception_ptr(std::runtime_error("late failure")));
    }));
    aggregator.AddSubscriber<Ping>(PingFunc([](const Ping&) { return Task<>(); }));  // no answer

    Task<> all = aggregator.PublishEventAsync(Ping{});
    EXPECT_FALSE(all.IsCompleted());
    pending.SetResult();
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_TRUE(all.IsFaulted());
    // The empty task of the third subscriber counts neither as pending nor as an error, so the one
    // faulted task is all that is collected.
    ASSERT_EQ(all.Errors().size(), 1u);
    EXPECT_EQ(System::ExceptionMessage(all.Errors()[0]), "late failure");
}

TEST(EventAggregatorTest, SubscribersMayChangeSubscriptionsWhilePublishing) {
    EventAggregator aggregator;
    int lateHits = 0;
    PingFunc late([&](const Ping&) {
        ++lateHits;
        return Task<>::CompletedTask();
    });
    // Declared ahead of the subscription because the lambda captures it by reference and reads it
    // only when an event arrives, after the assignment below.
    SubscriptionToken self;
    self = aggregator.AddSubscriber<Ping>(PingFunc([&](const Ping&) {
        aggregator.AddSubscriber<Ping>(late);
        aggregator.RemoveSubscriber(self);
        return Task<>::CompletedTask();
    }));

    aggregator.PublishEventAsync(Ping{});
    // The first publication works on the subscribers present when it began, so the late one is not
    // called in it.
    EXPECT_EQ(lateHits, 0) << "changes apply from the next publication";
    aggregator.PublishEventAsync(Ping{});
    EXPECT_EQ(lateHits, 1);
    // The first handler removed itself during the first publication, so the second reached just
    // the late one, and that is what remains.
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
}

// A scope tracks what was added through it while the aggregator holds everything, so the two
// counts differ: 2 in the scope against 3 in total.
TEST(EventAggregatorScopeTest, DisposeRemovesOnlyTheScopesSubscriptions) {
    EventAggregator aggregator;
    int direct = 0, scoped = 0;
    aggregator.AddSubscriber<Ping>(PingFunc([&](const Ping&) {
        ++direct;
        return Task<>::CompletedTask();
    }));
    auto scope = aggregator.CreateScope();
    auto token = scope->AddSubscriber<Ping>(PingFunc([&](const Ping&) {
        ++scoped;
        return Task<>::CompletedTask();
    }));
    auto counter = std::make_shared<PingCounter>();
    scope->AddSubscriber<Ping>(counter);
    EXPECT_EQ(scope->SubscribersCount(), 2);
    EXPECT_EQ(aggregator.SubscribersCount(), 3);

    aggregator.PublishEventAsync(Ping{});
    scope->Dispose();
    aggregator.PublishEventAsync(Ping{});
    // The direct subscription hears both publications, the scoped ones just the one before
    // disposal.
    EXPECT_EQ(direct, 2);
    EXPECT_EQ(scoped, 1);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(scope->SubscribersCount(), 0);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
    // The token outlives its subscription, and using it after disposal is answered with false.
    EXPECT_FALSE(scope->RemoveSubscriber(token));

    // The scope serves again after disposal.
    scope->AddSubscriber<Ping>(counter);
    EXPECT_EQ(scope->SubscribersCount(), 1);
    EXPECT_TRUE(scope->RemoveSubscriber<Ping>(counter));
    EXPECT_EQ(scope->SubscribersCount(), 0);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
}

TEST(EventAggregatorScopeTest, EqualSubscriptionsOfTwoScopesAreOne) {
    // Subscriptions are de-duplicated across the whole aggregator, so two scopes that add the
    // same function share it, and disposing either removes it.
    staticHits = 0;
    EventAggregator aggregator;
    auto a = aggregator.CreateScope();
    auto b = aggregator.CreateScope();
    a->AddSubscriber<Ping>(PingFunc(&CountPing));
    b->AddSubscriber<Ping>(PingFunc(&CountPing));
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
    a->Dispose();
    aggregator.PublishEventAsync(Ping{});
    EXPECT_EQ(staticHits, 0);
    // The second scope still lists its entry although the aggregator no longer has it, so a
    // scope's count can exceed what is really subscribed. Disposing it must cope with the missing
    // entry.
    EXPECT_EQ(b->SubscribersCount(), 1);
    b->Dispose();
}

// Publishing has to work while another thread changes the subscriber list. The churn uses Pong, so
// it disturbs the shared list without adding to the Ping count.
TEST(EventAggregatorTest, PublishingFromManyThreadsWhileSubscribing) {
    EventAggregator aggregator;
    std::atomic<int> hits{0};
    auto counting = PingFunc([&](const Ping&) {
        hits.fetch_add(1);
        return Task<>::CompletedTask();
    });
    aggregator.AddSubscriber<Ping>(counting);

    constexpr int publishers = 8;
    constexpr int rounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < publishers; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) aggregator.PublishEventAsync(Ping{});
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < rounds; ++i) {
            auto token = aggregator.AddSubscriber<Pong>(System::Func<Task<>, const Pong&>(
                [](const Pong&) { return Task<>::CompletedTask(); }));
            aggregator.RemoveSubscriber(token);
        }
    });
    for (auto& thread : threads) thread.join();
    // All 8 * 200 = 1600 publications must reach the counter, so none may be lost to a concurrent
    // change. Every Pong subscription was removed in its round, which leaves the counting one.
    EXPECT_EQ(hits.load(), publishers * rounds);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
}

// The dispatcher is static, so both subscriptions must be removed before the test ends; otherwise
// they would keep a reference to the local counter.
TEST(EventDispatcherTest, ActionSubscriptionsAreDistinctAndRemovedByToken) {
    using Modules::General::Abstraction::PrivacyPersonalDataDeletingDetected;
    int hits = 0;
    System::Action<const PrivacyPersonalDataDeletingDetected&> onDeleted([&](const auto&) { ++hits; });
    auto first = EventDispatcher::Subscribe<PrivacyPersonalDataDeletingDetected>(onDeleted);
    auto second = EventDispatcher::Subscribe<PrivacyPersonalDataDeletingDetected>(onDeleted);

    EventDispatcher::Dispatch(PrivacyPersonalDataDeletingDetected{});
    EXPECT_EQ(hits, 2) << "each action subscription wraps the action anew";
    EXPECT_TRUE(EventDispatcher::Unsubscribe(first));
    EventDispatcher::Dispatch(PrivacyPersonalDataDeletingDetected{});
    // The first publication called both wrappers, and this one adds a single hit from the
    // remaining one.
    EXPECT_EQ(hits, 3);
    EXPECT_TRUE(EventDispatcher::Unsubscribe(second));
    EXPECT_FALSE(EventDispatcher::Unsubscribe(second));
}
