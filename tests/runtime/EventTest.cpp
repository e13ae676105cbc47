#include "runtime/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace System;

struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(EventTest, RaisesInOrderAndRemovesTheLastEqualHandler) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    Event<int> e;
    e += Action<int>::Bind<&Recorder::On>(&a);
    e += Action<int>::Bind<&Recorder::On>(&b);
    e += Action<int>::Bind<&Recorder::On>(&a);
    EXPECT_EQ(e.Count(), 3u);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

    // Removal takes the last equal handler, so b now runs after the remaining a.
    log.clear();
    EXPECT_TRUE(e.Remove(Action<int>::Bind<&Recorder::On>(&a)));
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));

    // A fresh wrapper of a lambda is never equal to an added one.
    auto lambda = [&log](int v) { log.push_back("l" + std::to_string(v)); };
    e.Add(lambda);
    EXPECT_FALSE(e.Remove(Action<int>(lambda)));
    EXPECT_EQ(e.Count(), 3u);

    Action<int> kept(lambda);
    e.Add(kept);
    EXPECT_TRUE(e.Remove(kept));
    EXPECT_FALSE(e.Remove(kept));

    e.Add(Action<int>());  // empty handlers are ignored
    EXPECT_EQ(e.Count(), 3u);
    e.Clear();
    EXPECT_TRUE(e.Empty());
    e.Raise(3);  // nothing to call
}

TEST(EventTest, ChangesFromInsideAHandlerApplyFromTheNextRaise) {
    Event<> e;
    int first = 0, second = 0, added = 0;
    Action<> secondHandler([&] { ++second; });
    Action<> addedHandler([&] { ++added; });
    Action<> firstHandler([&] {
        ++first;
        e.Remove(secondHandler);
        e.Add(addedHandler);
    });
    e.Add(firstHandler);
    e.Add(secondHandler);

    e.Raise();  // the snapshot still holds secondHandler and not addedHandler
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 0);

    e.Remove(firstHandler);
    e.Raise();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 1);
}

TEST(EventTest, AHandlerThatRemovesItselfRunsOnce) {
    Event<int> e;
    int calls = 0;
    auto self = std::make_shared<Action<int>>();
    *self = Action<int>([&, self](int) {
        ++calls;
        e.Remove(*self);
    });
    e.Add(*self);
    e.Raise(0);
    e.Raise(0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());
    *self = nullptr;  // break the cycle
}

TEST(EventTest, ThrowingHandlerStopsTheRaise) {
    Event<> e;
    int after = 0;
    e.Add([] { throw InvalidOperationException("boom"); });
    e.Add([&] { ++after; });
    EXPECT_THROW(e.Raise(), InvalidOperationException);
    EXPECT_EQ(after, 0);
}

// Handlers belong to the event they were added to: a copy starts with none, and assigning one
// event to another leaves the handlers of both where they were.
TEST(EventTest, CopyStartsWithoutHandlers) {
    Event<> a;
    int calls = 0;
    a.Add([&] { ++calls; });
    Event<> b = a;
    EXPECT_EQ(b.Count(), 0u);
    b.Raise();
    EXPECT_EQ(calls, 0);
    b.Add([&] { calls += 10; });
    a.Raise();
    EXPECT_EQ(calls, 1);

    Event<> c;
    c.Add([&] { calls += 100; });
    c = a;
    c.Raise();
    EXPECT_EQ(calls, 101);
    EXPECT_EQ(a.Count(), 1u);
}

// Eight threads add and remove their own handlers while two others raise; every handler that
// stays must be there at the end, and nothing races (run under ThreadSanitizer too).
TEST(EventTest, ConcurrentAddRemoveWhileRaising) {
    Event<int> e;
    std::atomic<long> calls{0};
    std::atomic<bool> stop{false};
    constexpr int kThreads = 8;
    constexpr int kRounds = 300;

    std::vector<Action<int>> keepers;
    for (int t = 0; t < kThreads; ++t) keepers.emplace_back([&calls](int) { calls.fetch_add(1); });

    std::vector<std::thread> raisers;
    for (int r = 0; r < 2; ++r) {
        raisers.emplace_back([&] {
            while (!stop.load()) e.Raise(1);
        });
    }
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                Action<int> temp([&calls](int) { calls.fetch_add(1); });
                e.Add(temp);
                e.Add(keepers[t]);
                EXPECT_TRUE(e.Remove(temp));
                EXPECT_TRUE(e.Remove(keepers[t]));
            }
            e.Add(keepers[t]);
        });
    }
    for (auto& w : writers) w.join();
    stop = true;
    for (auto& r : raisers) r.join();

    EXPECT_EQ(e.Count(), static_cast<std::size_t>(kThreads));
    for (const auto& k : keepers) EXPECT_TRUE(e.Contains(k));
    long before = calls.load();
    e.Raise(1);
    EXPECT_EQ(calls.load() - before, kThreads);
}

}  // namespace
