/*
 * Exercises the queue that carries actions from other threads to the main thread. Producers
 * enqueue callables, and the dispatcher object runs them when a frame is stepped. Without that
 * object and a frame, nothing runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/shell/EngineDispatcher.h"
#include "tests/support/EngineFixture.h"

namespace {

class EngineDispatcherTest : public Testing::EngineFixture {};

TEST_F(EngineDispatcherTest, ActionsFromManyThreadsRunOnceEachOnTheMainThreadInTheirProducersOrder) {
    Code::EngineDispatcher::EnsureExists();
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    // Needs no lock: producers only capture a reference to it, and the actions that write to it
    // run after the threads have been joined.
    std::map<int, std::vector<int>> ran;  // main thread only
    bool offMain = false;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // The producer number and the counter are captured by value, since both loop
                // variables have changed or gone by the time the action runs.
                Code::EngineDispatcher::Enqueue([&, t, i] {
                    offMain = offMain || std::this_thread::get_id() != main;
                    ran[t].push_back(i);
                });
                // Adds four empty actions per producer, at 0, 50, 100 and 150, which must be
                // skipped without disturbing the order of the others.
                if (i % 50 == 0) Code::EngineDispatcher::Enqueue(nullptr);
            }
        });
    }
    // After the joins all 800 real actions are queued, so a single frame must run them all. Order
    // is promised only within one producer, not between producers.
    for (std::thread& producer : producers) producer.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the dispatcher's frame";
    StepFrames(1);
    EXPECT_FALSE(offMain);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads));
    for (const auto& [thread, order] : ran) {
        ASSERT_EQ(order.size(), static_cast<std::size_t>(kEach)) << "producer " << thread;
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(order[i], i) << "producer " << thread;
    }
}

TEST_F(EngineDispatcherTest, AFailingActionIsLoggedAndTheRestStillRunAndOneObjectServesTheProcess) {
    Code::EngineDispatcher& first = Code::EngineDispatcher::EnsureExists();
    EXPECT_EQ(&Code::EngineDispatcher::EnsureExists(), &first) << "a live dispatcher is kept";
    int ran = 0;
    // The failing action is queued first, so the counter can reach 1 only if the exception is
    // caught per action and not around the whole batch.
    Code::EngineDispatcher::Enqueue([] { throw std::runtime_error("broken action"); });
    Code::EngineDispatcher::Enqueue([&ran] { ++ran; });
    StepFrames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log().ContainsError("broken action"));
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Code::EngineDispatcher>().size(), 1u);
}

}  // namespace
