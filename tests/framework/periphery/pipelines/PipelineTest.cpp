/*
 * Runs pipelines directly, without an executor, and checks which tasks run, the final status and
 * the exceptions kept. A pipeline prepares its tasks, then takes them in order, weighing each run
 * case against the failures and cancellation so far. Scripted tasks fail, throw, cancel or wait as
 * told and leave entries in the context's journal. A pipeline can be executed once, and running it
 * uses up its queue.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "framework/periphery/pipelines/PipelineBuilder.h"
#include "runtime/Exceptions.h"
#include "tests/framework/periphery/pipelines/ScriptedTask.h"

namespace {

using namespace Modules::Atrium::Pipelines;
using namespace PipelineTests;

using Builder = PipelineBuilder<TestContext>;

// Keeps the run entries and drops the prepare ones. The suffix has four characters, so an entry
// must be longer to have a name in front: "a.run" has five and passes.
std::vector<std::string> Runs(const TestContext& context) {
    std::vector<std::string> runs;
    for (const std::string& entry : context.journal)
        if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".run") == 0) runs.push_back(entry);
    return runs;
}

// Meant for pipelines whose tasks finish at once: the run must be complete when ExecuteAsync
// returns, so the result can be read without waiting.
PipelineStatus RunNow(const std::shared_ptr<Pipeline<TestContext>>& pipeline) {
    System::Task<PipelineStatus> run = pipeline->ExecuteAsync();
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    return run.Result();
}

class PipelineTest : public ::testing::Test {
protected:
    // The failing tasks log errors, which would otherwise be echoed to stderr as well. TearDown
    // restores the previous setting.
    void SetUp() override {
        echo = Engine::Debug::EchoToStderr();
        Engine::Debug::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::Debug::SetEchoToStderr(echo); }

    Engine::LogCapture log;
    bool echo = true;
};

// Crosses four histories with five run cases. After a failure OnFailure and Always run, after a
// cancellation OnCancel and Always, and after both Always alone.
TEST_F(PipelineTest, RunCaseTableOverHistories) {
    const PipelineTaskRunCase cases[] = {PipelineTaskRunCase::None, PipelineTaskRunCase::OnSuccess,
                                         PipelineTaskRunCase::OnFailure, PipelineTaskRunCase::OnCancel,
                                         PipelineTaskRunCase::Always};
    const struct {
        const char* history;
        bool failed, cancelled;
        // Same order as the array above: in the failure row, index 2 is OnFailure and index 4 is
        // Always.
        bool runs[5];  // per run case above
        PipelineStatus final;
    } histories[] = {
        // OnSuccess is not read: with nothing failed or cancelled every task runs, None included
        {"nothing before", false, false, {true, true, true, true, true}, PipelineStatus::Succeeded},
        {"a failure before", true, false, {false, false, true, false, true}, PipelineStatus::Failed},
        {"cancellation before", false, true, {false, false, false, true, true}, PipelineStatus::Canceled},
        {"both before", true, true, {false, false, false, false, true}, PipelineStatus::Canceled},
    };
    for (const auto& h : histories) {
        for (std::size_t i = 0; i < 5; ++i) {
            auto builder = Builder::Create();
            // The history is produced by real tasks ahead of the probe. They use Always, so in the
            // last row the cancelling task still runs after the failure.
            if (h.failed) builder.AddTask(MakeTask("fail", PipelineTaskRunCase::Always, Act::ReportFailed));
            if (h.cancelled) builder.AddTask(MakeTask("cancel", PipelineTaskRunCase::Always, Act::CancelPipeline));
            auto probe = MakeTask("probe", cases[i]);
            builder.AddTask(probe);
            auto pipeline = builder.Build();
            EXPECT_EQ(RunNow(pipeline), h.final) << h.history;
            const std::vector<std::string> runs = Runs(*builder.Context());
            // The probe is the last task, so it ran if the last run entry is its own. The empty
            // check comes first because back() on an empty vector is undefined.
            const bool ran = !runs.empty() && runs.back() == "probe.run";
            EXPECT_EQ(ran, h.runs[i]) << h.history << ", run case " << static_cast<int>(cases[i]);
            // A skipped task keeps the status None and is not marked as failed or cancelled.
            EXPECT_EQ(probe->Status(), h.runs[i] ? PipelineTaskStatus::Succeeded : PipelineTaskStatus::None);
        }
    }
}

// A direct throw, a faulted task and a reported failure have the same effect on the run: b is
// skipped, c runs and the pipeline ends as Failed. They differ in whether an exception is kept.
TEST_F(PipelineTest, AThrowingTaskIsRegisteredAndTheRunGoesOn) {
    const struct {
        Act act;
        std::vector<std::string> registered;
    } kinds[] = {
        {Act::Throw, {"a threw"}},
        {Act::Fault, {"a faulted"}},
        {Act::ReportFailed, {}},  // a task that merely reports Failed registers nothing
    };
    for (const auto& kind : kinds) {
        auto builder = Builder::Create();
        builder.AddTask(MakeTask("a", PipelineTaskRunCase::None, kind.act))
            .AddTask(MakeTask("b", PipelineTaskRunCase::None))
            .AddTask(MakeTask("c", PipelineTaskRunCase::OnFailure));
        auto pipeline = builder.Build();
        EXPECT_EQ(RunNow(pipeline), PipelineStatus::Failed);
        EXPECT_EQ(Runs(*builder.Context()), (std::vector<std::string>{"a.run", "c.run"}));
        EXPECT_TRUE(pipeline->HasFailedTasks());
        std::vector<std::string> registered;
        // A named local keeps the aggregate alive during the loop; a temporary in the range
        // expression could be gone before the first iteration.
        const System::AggregateException exceptions = pipeline->Exceptions();
        for (const auto& error : exceptions.InnerExceptions())
            registered.push_back(System::ExceptionMessage(error));
        EXPECT_EQ(registered, kind.registered);
        // Kept exceptions are also logged as errors. For the reported failure the list is empty,
        // so nothing is checked here.
        for (const std::string& message : kind.registered) EXPECT_TRUE(log.ContainsError(message));
    }
}

TEST_F(PipelineTest, CancellationWinsOverFailure) {
    auto builder = Builder::Create();
    builder.AddTask(MakeTask("fail", PipelineTaskRunCase::None, Act::Throw))
        .AddTask(MakeTask("cancel", PipelineTaskRunCase::OnFailure, Act::CancelPipeline))
        .AddTask(MakeTask("always", PipelineTaskRunCase::Always))
        .AddTask(MakeTask("onFailure", PipelineTaskRunCase::OnFailure));
    auto pipeline = builder.Build();
    EXPECT_EQ(RunNow(pipeline), PipelineStatus::Canceled);
    // The cancelling task runs because of the failure before it. Once it has cancelled, onFailure
    // is skipped although that same failure still stands.
    EXPECT_EQ(Runs(*builder.Context()), (std::vector<std::string>{"fail.run", "cancel.run", "always.run"}));
    EXPECT_TRUE(pipeline->IsCompleted());
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Canceled);
}

// Preparation is a separate pass over the queue, so a task's prepare step cannot rely on what an
// earlier task does in its run.
TEST_F(PipelineTest, EveryTaskIsPreparedBeforeTheFirstRuns) {
    auto builder = Builder::Create();
    builder.AddTask(MakeTask("a", PipelineTaskRunCase::Always)).AddTask(MakeTask("b", PipelineTaskRunCase::Always));
    RunNow(builder.Build());
    EXPECT_EQ(builder.Context()->journal, (std::vector<std::string>{"a.prepare", "b.prepare", "a.run", "b.run"}));
}

// With no tasks, the status depends on cancellation alone: Canceled if Cancel was called before
// the run, otherwise Succeeded.
TEST_F(PipelineTest, EmptyPipelines) {
    EXPECT_EQ(RunNow(Builder::Create().Build()), PipelineStatus::Succeeded);
    auto cancelled = Builder::Create().Build();
    cancelled->Cancel();
    EXPECT_EQ(RunNow(cancelled), PipelineStatus::Canceled);
    // No context is passed in here, yet the pipeline has one, so its tasks would not meet a null
    // context.
    auto nullContext = PipelineBuilder<>::Create().Build();
    EXPECT_TRUE(nullContext->Context());
    EXPECT_EQ(nullContext->ExecuteAsync().Result(), PipelineStatus::Succeeded);
}

// A repeated ExecuteAsync returns a faulted task instead of throwing, both during the run and
// after its end.
TEST_F(PipelineTest, APipelineRunsOnce) {
    auto builder = Builder::Create();
    // Holds the pipeline in Running while the second call is made.
    auto waiting = MakeTask("wait", PipelineTaskRunCase::Always, Act::Wait);
    builder.AddTask(waiting);
    auto pipeline = builder.Build();
    System::Task<PipelineStatus> first = pipeline->ExecuteAsync();
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Running);
    EXPECT_FALSE(first.IsCompleted());
    System::Task<PipelineStatus> second = pipeline->ExecuteAsync();
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_EQ(System::ExceptionMessage(second.Exception()), "The pipeline is already awaiting execution.");
    // The first run still completes normally, so the rejected call has not disturbed it.
    waiting->pending.SetResult(PipelineTaskStatus::Succeeded);
    EXPECT_EQ(first.Result(), PipelineStatus::Succeeded);
    EXPECT_TRUE(pipeline->ExecuteAsync().IsFaulted()) << "a finished pipeline cannot run again";
    // Three calls to ExecuteAsync leave a single run entry.
    EXPECT_EQ(Runs(*builder.Context()).size(), 1u);
}

// Build hands over the builder's own queue, so both pipelines built here share it, while the
// constructor given a sequence fills a queue of its own.
TEST_F(PipelineTest, BuildTakesTheBuildersQueueItselfAndConstructionCopiesASequence) {
    auto builder = Builder::Create();
    // The null task is logged and dropped, which leaves one task in the queue, not two.
    builder.AddTask(MakeTask("a", PipelineTaskRunCase::Always)).AddTask(nullptr);
    EXPECT_TRUE(log.ContainsError("null pipeline task"));
    EXPECT_EQ(builder.Tasks().size(), 1u);
    auto first = builder.Build();
    auto second = builder.Build();
    // Running the first pipeline takes task a out of the shared queue, so the second has nothing
    // left to run.
    RunNow(first);
    EXPECT_TRUE(builder.Tasks().empty()) << "running the pipeline emptied the builder's queue";
    EXPECT_TRUE(second->Tasks().empty());

    // The null in the middle is skipped here too, so x and y run. The vector still has three
    // elements afterwards, because the pipeline consumes its copy.
    std::vector<Pipeline<TestContext>::TaskPtr> tasks{MakeTask("x", PipelineTaskRunCase::Always), nullptr,
                                                      MakeTask("y", PipelineTaskRunCase::Always)};
    auto context = std::make_shared<TestContext>();
    auto copied = std::make_shared<Pipeline<TestContext>>(context, tasks);
    RunNow(copied);
    EXPECT_EQ(Runs(*context), (std::vector<std::string>{"x.run", "y.run"}));
    EXPECT_EQ(tasks.size(), 3u);
}

}  // namespace
