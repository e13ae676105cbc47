/*
 * Checks the routines that wait for an operation and then call back. StartRoutine takes a resource
 * request or a web request; a finished one calls back inside the start, and an unfinished one is
 * looked at once a frame by a hidden runner object. The tests complete operations by hand and step
 * frames to pin down the exact frame of the callback. Routines live as long as their runner: when
 * it is destroyed they end without calling back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/HideFlags.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/web/WebRequest.h"
#include "framework/core/assetlinks/AsyncLoadBehaviour.h"
#include "framework/core/assetlinks/AsyncLoadExtension.h"
#include "tests/support/EngineFixture.h"

using Modules::General::AsyncLoadBehaviour;
using Modules::General::AsyncLoadExtension;

namespace {

class AsyncLoadExtensionTest : public Testing::EngineFixture {};

TEST_F(AsyncLoadExtensionTest, ADoneOperationCallsBackInsideTheStart) {
    auto operation = std::make_shared<Engine::ResourceRequest>("Sounds/Click");
    // Completed before the start, with an empty result: being done is what counts, not having
    // loaded something.
    operation->Complete({});
    int calls = 0;
    Engine::RoutineHandle handle = AsyncLoadExtension::StartRoutine(operation, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());
    // Nothing was left waiting, so no routine is listed and the later frames cannot call back
    // again.
    EXPECT_TRUE(AsyncLoadExtension::RunningRoutines().empty());
    StepFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(AsyncLoadExtensionTest, AnOperationIsCheckedOnceAFrameUntilDone) {
    auto operation = std::make_shared<Engine::ResourceRequest>("Sounds/Click");
    int frameOfTheCall = -1;
    Engine::RoutineHandle handle =
        AsyncLoadExtension::StartRoutine(operation, [&] { frameOfTheCall = Engine::Time::frameCount(); });
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(AsyncLoadExtension::RunningRoutines().size(), 1u);
    // Three frames pass with the operation open, and the -1 shows that no callback came. It is
    // completed between frames, so the next check, in frame 4, is the one that calls back.
    StepFrames(3);
    EXPECT_EQ(frameOfTheCall, -1);
    operation->Complete({});
    StepFrames(1);
    EXPECT_EQ(frameOfTheCall, 4);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(AsyncLoadExtension::RunningRoutines().empty()) << "ended routines are not kept";
    StepFrames(2);
    EXPECT_EQ(frameOfTheCall, 4);
}

TEST_F(AsyncLoadExtensionTest, TheRunnerIsAHiddenObjectKeptAcrossSceneLoads) {
    AsyncLoadBehaviour* runner = AsyncLoadExtension::Runner();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->gameObject()->name(), "AsyncLoadBehaviour");
    EXPECT_EQ(runner->gameObject()->hideFlags(), Engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(static_cast<int>(runner->gameObject()->hideFlags()), 61);
    // The runner must survive this scene change as the same object, because pending loads depend
    // on it.
    Engine::SceneManager::RegisterScene("Next", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Next");
    StepFrames(1);
    EXPECT_EQ(AsyncLoadExtension::Runner(), runner);

    // Destroyed, it is made again; its routines ended with it and never call back.
    auto operation = std::make_shared<Engine::ResourceRequest>("Sounds/Click");
    int calls = 0;
    AsyncLoadExtension::StartRoutine(operation, [&] { ++calls; });
    // The pointer in runner must not be used after this. The operation completes next, but the
    // routine that watched it is gone, so calls stays 0.
    Engine::Object::DestroyImmediate(runner->gameObject());
    operation->Complete({});
    StepFrames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(AsyncLoadExtension::RunningRoutines().empty());
    AsyncLoadBehaviour* again = AsyncLoadExtension::Runner();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject()->IsAlive());
}

TEST_F(AsyncLoadExtensionTest, WaitsForAWebRequest) {
    // The file does not exist, so the request fails. A failed request also counts as done, and the
    // waiting caller still gets its callback.
    auto request = Engine::WebRequest::Get("file:///nonexistent/creamline/file");
    request->SendWebRequest();
    int calls = 0;
    AsyncLoadExtension::StartRoutine(request, [&] { ++calls; });
    // The request ends on its own thread, so the loop sleeps a little between frames and gives up
    // after 2000 of them.
    for (int i = 0; i < 2000 && calls == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrames(1);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->isDone());
}

TEST_F(AsyncLoadExtensionTest, NoOperationIsAnErrorAndCountsAsDone) {
    int calls = 0;
    // Without an operation the callback runs at once, so a caller is not left waiting, and the
    // returned handle is empty. The second start has no callback either, which is allowed. Each
    // start logs one error, hence the count of 2.
    EXPECT_FALSE(
        AsyncLoadExtension::StartRoutine(std::shared_ptr<Engine::ResourceRequest>(), [&] { ++calls; }));
    EXPECT_FALSE(AsyncLoadExtension::StartRoutine(std::shared_ptr<Engine::WebRequest>(), nullptr));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 2u);
}

}  // namespace
