/*
 * Checks that an executor runs submitted pipelines one after another in the order they were added,
 * and goes idle after the last. Scripted tasks write prepare and run entries to the context's
 * journal, and a waiting task holds its pipeline open until the test completes its pending source.
 * The executor's log lines and running flag show when a stretch of work begins and ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/periphery/pipelines/PipelineBuilder.h"
#include "framework/periphery/pipelines/PipelineExecutor.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "tests/framework/periphery/pipelines/ScriptedTask.h"

namespace {

using namespace Modules::Atrium::Pipelines;
using namespace PipelineTests;

using Builder = PipelineBuilder<TestContext>;

// The capture can also hold messages from elsewhere, so this keeps just those with the executor's
// prefix at position 0.
std::vector<std::string> ExecutorLines(const Engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
        if (entry.message.rfind("Executor: ", 0) == 0) lines.push_back(entry.message);
    return lines;
}

class PipelineExecutorTest : public ::testing::Test {
protected:
    // The stderr echo is a static setting shared with other tests, so the old value is kept here
    // and put back in TearDown.
    void SetUp() override {
        System::MainThread::Record();
        echo = Engine::Debug::EchoToStderr();
        Engine::Debug::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::Debug::SetEchoToStderr(echo); }

    Engine::LogCapture log;
    bool echo = true;
    std::shared_ptr<PipelineExecutor> executor = std::make_shared<PipelineExecutor>();
};

// The second pipeline is not even prepared until the first has finished.
TEST_F(PipelineExecutorTest, PipelinesRunOneAfterAnother) {
    auto context = std::make_shared<TestContext>();
    auto slow = MakeTask("first.slow", PipelineTaskRunCase::Always, Act::Wait);
    auto first = Builder::Create(context)
                     .AddTask(slow)
                     .AddTask(MakeTask("first.last", PipelineTaskRunCase::Always))
                     .SetExecutor(executor)
                     .BuildAndSubmit();
    auto second = Builder::Create(context).AddTask(MakeTask("second", PipelineTaskRunCase::Always)).SetExecutor(executor).BuildAndSubmit();
    EXPECT_TRUE(executor->IsRunning());
    EXPECT_EQ(second->Status(), PipelineStatus::WaitingToRun);
    // Both tasks of the first pipeline are prepared, but the slow one holds back first.last, and
    // nothing of the second pipeline appears.
    EXPECT_EQ(context->journal, (std::vector<std::string>{"first.slow.prepare", "first.last.prepare", "first.slow.run"}));
    EXPECT_EQ(ExecutorLines(log), std::vector<std::string>{"Executor: Started."});

    // Completing the task resumes the work within this call: the rest of the first pipeline, then
    // the whole second one, then the end of the executor's run.
    slow->pending.SetResult(PipelineTaskStatus::Succeeded);
    EXPECT_EQ(context->journal, (std::vector<std::string>{"first.slow.prepare", "first.last.prepare", "first.slow.run",
                                                          "first.last.run", "second.prepare", "second.run"}));
    EXPECT_EQ(first->Status(), PipelineStatus::Succeeded);
    EXPECT_EQ(second->Status(), PipelineStatus::Succeeded);
    EXPECT_FALSE(executor->IsRunning());
    // Two pipelines give one Started and one Finished, because the lines mark a stretch of work
    // and not a single pipeline.
    EXPECT_EQ(ExecutorLines(log), (std::vector<std::string>{"Executor: Started.", "Executor: Finished."}));
}

// A failure stays in the status of its own pipeline, and the next one starts regardless.
TEST_F(PipelineExecutorTest, AFailingPipelineDoesNotStopTheQueue) {
    auto context = std::make_shared<TestContext>();
    auto failing = MakeTask("failing", PipelineTaskRunCase::Always, Act::Wait);
    auto first = Builder::Create(context).AddTask(failing).SetExecutor(executor).BuildAndSubmit();
    auto second = Builder::Create(context).AddTask(MakeTask("next", PipelineTaskRunCase::Always)).SetExecutor(executor).BuildAndSubmit();
    failing->pending.SetException(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_EQ(first->Status(), PipelineStatus::Failed);
    EXPECT_EQ(second->Status(), PipelineStatus::Succeeded);
    EXPECT_FALSE(executor->IsRunning());
}

// A pipeline can be given to one executor once: a second Add throws on another executor and on the
// same one. A pipeline that has already run by itself is refused too.
TEST_F(PipelineExecutorTest, APipelineIsAddedOnce) {
    // The waiting task keeps the pipeline unfinished, so the first two refusals come from its
    // being added and not from its having completed.
    auto waiting = MakeTask("a", PipelineTaskRunCase::Always, Act::Wait);
    auto pipeline = Builder::Create().AddTask(waiting).Build();
    executor->Add(pipeline);
    auto other = std::make_shared<PipelineExecutor>();
    try {
        other->Add(pipeline);
        FAIL() << "added twice";
    } catch (const System::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "The pipeline is already added to another pipeline executor");
    }
    EXPECT_THROW(executor->Add(pipeline), System::InvalidOperationException);
    auto finished = Builder::Create().Build();
    // An empty pipeline finishes during this call, so it is already completed when it is added.
    finished->ExecuteAsync();
    EXPECT_THROW(executor->Add(finished), System::InvalidOperationException);
    // A refused Add must leave the executor idle, with nothing started.
    EXPECT_FALSE(other->IsRunning());
    // Lets the accepted pipeline finish, so that the executor is idle before the test ends.
    waiting->pending.SetResult(PipelineTaskStatus::Succeeded);
    EXPECT_FALSE(executor->IsRunning());
}

// Without SetExecutor, BuildAndSubmit falls back to the shared instance. The task finishes at
// once, so the pipeline is done when the call returns.
TEST_F(PipelineExecutorTest, SubmittingWithoutAnExecutorUsesTheProcessWideOne) {
    auto context = std::make_shared<TestContext>();
    auto pipeline = Builder::Create(context).AddTask(MakeTask("a", PipelineTaskRunCase::Always)).BuildAndSubmit();
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Succeeded);
    EXPECT_EQ(PipelineExecutor::Instance(), PipelineExecutor::Instance());
    // The shared instance outlives this test, so it has to be idle again for whoever uses it next.
    EXPECT_FALSE(PipelineExecutor::Instance()->IsRunning());
    EXPECT_EQ(ExecutorLines(log), (std::vector<std::string>{"Executor: Started.", "Executor: Finished."}));
}

}  // namespace
