/*
 * Checks the wait for a network, the operation wrapper built on it, a delay that never fails, and
 * posting to the main thread. The phone's network is switched by hand while frames move the manual
 * clock, so the tests know at which check a change is noticed. Waits and delays end inside Cancel
 * or on a frame, while posted callbacks need a drain of the main thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/java/Phone.h"
#include "framework/periphery/http/InternetReachabilityWaiterExtensions.h"
#include "framework/periphery/http/TaskExtensions.h"
#include "runtime/CancellationTokenSource.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/framework/periphery/http/ScriptedOperation.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Http;
using System::TimeSpan;

// A power of two, so half a second is exactly 32 frames and elapsed times can be compared for
// equality.
constexpr float kStep = 1.0f / 64.0f;

class TaskExtensionsTest : public Testing::EngineFixture {
protected:
    // The network is set through a static call and not through the fixture, so it is put back for
    // the tests that follow.
    void TearDown() override {
        Engine::Phone::SetNetwork(Engine::PhoneNetwork::WiFi);
        EngineFixture::TearDown();
    }
    // Steps frames until `done` or `seconds` have passed; answers the time it took.
    TimeSpan RunUntil(const std::function<bool()>& done, double seconds) {
        // Measures the manual clock, not real time. A condition that never holds, as several tests
        // pass it, simply moves the clock by `seconds`.
        TimeSpan start = System::MainThread::Time();
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) StepFrames(1, kStep);
        return System::MainThread::Time() - start;
    }
};

TEST_F(TaskExtensionsTest, ReachabilityIsCheckedAtOnceThenEverySecond) {
    struct Case {
        Engine::PhoneNetwork network;
        Engine::NetworkReachability reachability;
    };
    const Case reachable[] = {
        {Engine::PhoneNetwork::WiFi, Engine::NetworkReachability::ReachableViaLocalAreaNetwork},
        {Engine::PhoneNetwork::Cellular, Engine::NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    for (const Case& c : reachable) {
        Engine::Phone::SetNetwork(c.network);
        EXPECT_EQ(Engine::Application::InternetReachability(), c.reachability);
        // Complete without a single frame: the first check is made inside the call.
        EXPECT_TRUE(TaskExtensions::WaitForInternetReachableAsync({}).IsCompletedSuccessfully());
    }

    // Unreachable for the first 2.5 s: the fourth check, at 3 s, finds the network.
    Engine::Phone::SetNetwork(Engine::PhoneNetwork::None);
    auto task = TaskExtensions::WaitForInternetReachableAsync({});
    RunUntil([] { return false; }, 2.5);
    EXPECT_FALSE(task.IsCompleted());
    Engine::Phone::SetNetwork(Engine::PhoneNetwork::Cellular);
    // The network returns at 2.5 s but is noticed at the check due at 3 s, hence 500 ms and not
    // zero.
    EXPECT_EQ(RunUntil([&] { return task.IsCompleted(); }, 2), TimeSpan::FromMilliseconds(500));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(TaskExtensionsTest, CancelingTheReachabilityWaitCancelsIt) {
    Engine::Phone::SetNetwork(Engine::PhoneNetwork::None);
    System::CancellationTokenSource source;
    auto task = TaskExtensions::WaitForInternetReachableAsync(source.Token());
    // Half-way between the checks at 1 s and 2 s, so the cancel has to end a pause and not a
    // check.
    RunUntil([] { return false; }, 1.5);
    source.Cancel();
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(TaskExtensionsTest, TheWaiterSendsOnceTheNetworkIsThereWithTheSameToken) {
    Engine::Phone::SetNetwork(Engine::PhoneNetwork::None);
    auto operation = std::make_shared<Testing::ScriptedOperation>(std::vector<std::int32_t>{200});
    auto waiter = InternetReachabilityWaiterExtensions::AddInternetReachabilityWaiter(operation);
    System::CancellationTokenSource source;
    auto task = waiter->SendAsync(source.Token());
    // The checks at 0 and 1 s find no network. It returns at 1.5 s, so the operation is sent by
    // the check at 2 s.
    RunUntil([] { return false; }, 1.5);
    EXPECT_TRUE(operation->sends().empty());
    Engine::Phone::SetNetwork(Engine::PhoneNetwork::WiFi);
    RunUntil([&] { return task.IsCompleted(); }, 2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result()->ResponseCode(), 200);
    // An absolute time, which relies on the clock standing at zero when the test starts.
    EXPECT_EQ(operation->sends(), std::vector<TimeSpan>{TimeSpan::FromSeconds(2)});
    EXPECT_EQ(operation->tokens(), std::vector<System::CancellationToken>{source.Token()});

    // Canceled while waiting: never sent.
    Engine::Phone::SetNetwork(Engine::PhoneNetwork::None);
    System::CancellationTokenSource stop;
    // The same waiter is used again, so the operation still holds the one send from above, and the
    // count must stay at 1.
    auto waiting = waiter->SendAsync(stop.Token());
    stop.Cancel();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_EQ(operation->sends().size(), 1u);
}

TEST_F(TaskExtensionsTest, DelayWithoutExceptionNeverFails) {
    System::CancellationTokenSource canceled;
    canceled.Cancel();
    // A token canceled beforehand ends the delay at once, and as a success. A negative delay does
    // the same.
    EXPECT_TRUE(TaskExtensions::DelayWithoutException(1000, canceled.Token()).IsCompletedSuccessfully());
    EXPECT_TRUE(TaskExtensions::DelayWithoutException(-5, {}).IsCompletedSuccessfully());

    auto plain = TaskExtensions::DelayWithoutException(500, {});
    EXPECT_EQ(RunUntil([&] { return plain.IsCompleted(); }, 2), TimeSpan::FromMilliseconds(500));
    EXPECT_TRUE(plain.IsCompletedSuccessfully());

    System::CancellationTokenSource source;
    auto cut = TaskExtensions::DelayWithoutException(1000, source.Token());
    RunUntil([] { return false; }, 0.25);
    source.Cancel();
    // A delay that was cut short looks like one that ran out, so a caller that needs to know has
    // to ask its token.
    EXPECT_TRUE(cut.IsCompletedSuccessfully());
}

TEST_F(TaskExtensionsTest, PostingGoesToTheMainThreadsNextTurn) {
    // The callbacks hold a reference to this list, so it has to outlive the drain that runs them.
    std::vector<std::string> seen;
    TaskExtensions::PostToOnEngineThread<int>([&](int a) { seen.push_back("one " + std::to_string(a)); }, 1);
    TaskExtensions::PostToOnEngineThread<std::string, int>(
        [&](std::string a, int b) { seen.push_back("two " + a + " " + std::to_string(b)); }, "x", 2);
    TaskExtensions::PostToOnEngineThread<int>(std::function<void(int)>(), 3);  // nothing
    TaskExtensions::GetSynchronizationContext().Post([&] { seen.push_back("context"); });
    // Nothing runs inside the post call, even though it is made on the main thread. The drain then
    // runs the callbacks in the order they were posted.
    EXPECT_TRUE(seen.empty());
    System::MainThread::Drain();
    EXPECT_THAT(seen, ::testing::ElementsAre("one 1", "two x 2", "context"));
}

TEST_F(TaskExtensionsTest, OffTheMainThreadThereIsNoContext) {
    std::vector<std::string> errors;
    std::thread([&] {
        // The errors are caught inside the thread, because an exception that leaves a thread's
        // function ends the process.
        try {
            TaskExtensions::GetSynchronizationContext();
        } catch (const System::NullReferenceException& error) {
            errors.push_back(error.Message());
        }
        try {
            TaskExtensions::PostToOnEngineThread<int>([](int) {}, 1);
        } catch (const System::NullReferenceException& error) {
            errors.push_back(error.Message());
        }
        TaskExtensions::PostToOnEngineThread<int>(std::function<void(int)>(), 1);  // null: no error
    }).join();
    // The thread was joined above, so the list can be read without a lock.
    EXPECT_THAT(errors, ::testing::ElementsAre("Current SynchronizationContext is null.",
                                               "Current SynchronizationContext is null."));
    // The missing context is logged as well as thrown, once per failed call. The null callback
    // adds no line, and nothing was queued.
    EXPECT_EQ(log().Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log().ContainsError("Current SynchronizationContext is null."));
    EXPECT_EQ(System::MainThread::Pending(), 0u);
}

}  // namespace
