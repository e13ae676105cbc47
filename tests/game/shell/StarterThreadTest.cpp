/*
 * Checks that a service may report its completion from a foreign thread while the start-up still
 * finishes on the main one. The service parks its callback, the test takes it and calls it on a
 * second thread, and the completion is expected only in the next stepped frame.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>

#include "framework/core/contracts/IInitializableService.h"
#include "framework/core/locator/InitQueueService.h"
#include "game/shell/Env.h"
#include "game/shell/SoundHelper.h"
#include "tests/game/shell/StarterFixture.h"

namespace StarterThreadTests {

// A queued step that answers when the test says, on the test's thread.
struct LateService : Modules::General::InitializationQueue::IInitializableService {
    // Static, like the callback it guards, because the test has no pointer to the service that the
    // queue builds.
    static inline std::mutex mutex;
    static inline CompleteCallback pending;
    void InitializeService(const std::shared_ptr<Modules::Atrium::Ioc::IServiceContainer>&, CompleteCallback onComplete,
                           ErrorCallback) override {
        std::lock_guard lock(mutex);
        pending = std::move(onComplete);
    }
    static CompleteCallback Take() {
        std::lock_guard lock(mutex);
        // Leaves null behind, so a callback is handed out once and none stays in the static after
        // the test.
        return std::exchange(pending, nullptr);
    }
};

}  // namespace StarterThreadTests

CREAMLINE_DECLARE_TYPE(StarterThreadTests::LateService);
CREAMLINE_TYPE(StarterThreadTests::LateService, "StarterThreadTests.LateService") {
    b.Implements<Modules::General::InitializationQueue::IInitializableService>().Constructor<>().Declare(
        Modules::General::InitializationQueue::InitQueueService(0));
}

namespace {

class StarterThreadTest : public Testing::StarterFixture {};

TEST_F(StarterThreadTest, AReportFromAnotherThreadFinishesTheStartUpOnTheMainThread) {
    ListServices({"StarterThreadTests.LateService"});
    std::mutex stepsMutex;
    // A default id belongs to no running thread, so the last check also fails if the step is never
    // seen.
    std::thread::id completedOn;
    Code::Starter* starter = MakeStarter();
    starter->OnStep().Add(System::Action<const std::string&>([&](const std::string& step) {
        std::lock_guard lock(stepsMutex);
        if (step == "sound facade made") completedOn = std::this_thread::get_id();
    }));
    StepFrames(2);
    auto report = StarterThreadTests::LateService::Take();
    ASSERT_TRUE(report) << "the queue waits for the service";
    ASSERT_FALSE(Code::Env::Instance()->Sound);

    std::thread reporter([report] { report(); });
    // Joining first means the report has fully returned, so the missing sound facade is not a
    // matter of timing.
    reporter.join();
    EXPECT_FALSE(Code::Env::Instance()->Sound) << "nothing of the completion ran on the reporting thread";
    StepFrames(1);
    ASSERT_TRUE(Code::Env::Instance()->Sound);
    std::lock_guard lock(stepsMutex);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
}

}  // namespace
