/*
 * Provides a scriptable pipeline task and the context it writes to, so that the order of calls can
 * be read back from one list of strings. Prepare reaches the context through the pipeline and
 * ExecuteAsync through its argument, and both append to the journal. What ExecuteAsync then
 * returns, throws or leaves open is fixed by the Act given at construction.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/periphery/pipelines/IPipelineTask.h"
#include "runtime/TaskCompletionSource.h"

namespace PipelineTests {

using Modules::Atrium::Pipelines::PipelineTaskRunCase;
using Modules::Atrium::Pipelines::PipelineTaskStatus;

struct TestContext {
    std::vector<std::string> journal;
};

// Throw leaves ExecuteAsync as an exception before a task exists, while Fault returns a task that
// already carries the exception. Wait returns a task that stays open until the test completes
// pending.
enum class Act { Succeed, ReportFailed, Throw, Fault, CancelPipeline, Wait };

// A pipeline task that writes "<name>.prepare" and "<name>.run" to the context's journal and then
// does what it was told.
class ScriptedTask final : public Modules::Atrium::Pipelines::IPipelineTask<TestContext> {
public:
    using PipelineType = Modules::Atrium::Pipelines::IPipeline<TestContext>;

    ScriptedTask(std::string name, PipelineTaskRunCase runCase, Act act = Act::Succeed)
        : name(std::move(name)), runCase(runCase), act(act) {}

    PipelineTaskRunCase RunCase() const override { return runCase; }
    PipelineTaskStatus Status() const override { return status; }
    void Prepare(PipelineType& pipeline) override { pipeline.Context()->journal.push_back(name + ".prepare"); }
    System::Task<PipelineTaskStatus> ExecuteAsync(PipelineType& pipeline, TestContext& context) override {
        context.journal.push_back(name + ".run");
        switch (act) {
            case Act::Succeed: status = PipelineTaskStatus::Succeeded; break;
            case Act::ReportFailed: status = PipelineTaskStatus::Failed; break;
            case Act::Throw: throw std::runtime_error(name + " threw");
            case Act::Fault:
                return System::Task<PipelineTaskStatus>::FromException(
                    std::make_exception_ptr(std::runtime_error(name + " faulted")));
            case Act::CancelPipeline:
                // Success is still reported after the cancel, so a pipeline that stops here does
                // so because of Cancel and not because of a failed status.
                pipeline.Cancel();
                status = PipelineTaskStatus::Succeeded;
                break;
            case Act::Wait: return pending.Task();
        }
        return System::Task<PipelineTaskStatus>::FromResult(status);
    }

    std::string name;
    PipelineTaskRunCase runCase;
    Act act;
    // ExecuteAsync sets this for Succeed, ReportFailed and CancelPipeline only. After Throw, Fault
    // or Wait it keeps its old value, even once pending has been completed.
    PipelineTaskStatus status = PipelineTaskStatus::None;
    System::TaskCompletionSource<PipelineTaskStatus> pending;
};

inline std::shared_ptr<ScriptedTask> MakeTask(std::string name, PipelineTaskRunCase runCase, Act act = Act::Succeed) {
    return std::make_shared<ScriptedTask>(std::move(name), runCase, act);
}

}  // namespace PipelineTests
