/*
 * Exercises a queue of configuration steps that run one at a time over a shared config object.
 * Process takes a step off the queue, waits for it and goes on until the queue is empty or a step
 * fails. Steps left behind by a failure stay for the next call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/periphery/pipelines/ConfigurationQueue.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "runtime/TaskCompletionSource.h"

namespace {

using Modules::Atrium::Pipelines::ConfigurationQueue;

struct Config {
    std::vector<std::string> steps;
};

class ConfigurationQueueTest : public ::testing::Test {
protected:
    void SetUp() override { System::MainThread::Record(); }
    ConfigurationQueue<Config> queue;
    std::shared_ptr<Config> config = std::make_shared<Config>();
};

// Uses three kinds of step: one returning a task that completes later, a plain function, and a
// coroutine.
TEST_F(ConfigurationQueueTest, StepsRunInOrderEachAfterThePreviousCompleted) {
    System::TaskCompletionSource<> firstDone;
    // Keeps the address each step was given, to show that they work on the caller's object and not
    // on a copy.
    const Config* seen[3] = {};
    queue.Add([&](Config& c) {
        seen[0] = &c;
        c.steps.push_back("first");
        return firstDone.Task();
    });
    queue.Add([&](Config& c) {
        seen[1] = &c;
        c.steps.push_back("second");
    });
    queue.Add([&](Config& c) -> System::Task<> {
        seen[2] = &c;
        c.steps.push_back("third");
        co_return;
    });
    System::Task<> processing = queue.Process(config);
    EXPECT_FALSE(processing.IsCompleted());
    EXPECT_EQ(config->steps, std::vector<std::string>{"first"});
    // Completing the task resumes Process within this call, so the other two steps are done by the
    // next line.
    firstDone.SetResult();
    EXPECT_TRUE(processing.IsCompletedSuccessfully());
    EXPECT_EQ(config->steps, (std::vector<std::string>{"first", "second", "third"}));
    for (const Config* c : seen) EXPECT_EQ(c, config.get());
    EXPECT_EQ(queue.Count(), 0u);
}

// The queue is looked at again after a step ends, so a step may add further ones while it runs.
TEST_F(ConfigurationQueueTest, StepsAddedWhileProcessingRunInTheSameCall) {
    queue.Add([&](Config& c) {
        c.steps.push_back("outer");
        queue.Add([](Config& inner) { inner.steps.push_back("added"); });
    });
    EXPECT_TRUE(queue.Process(config).IsCompletedSuccessfully());
    EXPECT_EQ(config->steps, (std::vector<std::string>{"outer", "added"}));
}

// The failing step has already left the queue when it throws, so the count is 1, not 2, and the
// next call does not repeat it.
TEST_F(ConfigurationQueueTest, AFailingStepEndsProcessingAndTheRestWaitForTheNextCall) {
    queue.Add([](Config& c) { c.steps.push_back("before"); });
    // With no co_await or co_return this is an ordinary function that throws from the call itself,
    // yet the failure still arrives as a faulted task from Process.
    queue.Add([](Config&) -> System::Task<> { throw std::runtime_error("step failed"); });
    queue.Add([](Config& c) { c.steps.push_back("after"); });
    System::Task<> failed = queue.Process(config);
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_EQ(System::ExceptionMessage(failed.Exception()), "step failed");
    EXPECT_EQ(config->steps, std::vector<std::string>{"before"});
    EXPECT_EQ(queue.Count(), 1u);
    EXPECT_TRUE(queue.Process(config).IsCompletedSuccessfully());
    EXPECT_EQ(config->steps, (std::vector<std::string>{"before", "after"}));
    // A null config is also reported through the task, even though the queue is empty by now and
    // no step would use it.
    EXPECT_TRUE(queue.Process(nullptr).IsFaulted());
}

}  // namespace
