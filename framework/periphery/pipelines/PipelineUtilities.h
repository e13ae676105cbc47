#pragma once

#include <exception>

#include "framework/periphery/pipelines/IPipeline.h"
#include "framework/periphery/pipelines/IPipelineTask.h"
#include "runtime/Task.h"

// The rule by which a pipeline runs one task. Main thread.
namespace Modules::Atrium::Pipelines::PipelineUtilities {

// Whether a task with this run case runs now: no task failed yet or it runs OnFailure, and no
// cancellation was asked for or it runs OnCancel. OnSuccess is not read: while nothing failed
// and nothing was cancelled, every task runs, None included.
bool ShouldRun(const IPipeline<>& pipeline, PipelineTaskRunCase runCase);
// A task's error: logged and registered on the pipeline.
void ReportFailure(IPipeline<>& pipeline, std::exception_ptr error);

// The task's reported status; None when it does not run; Failed (its error logged and
// registered) when its call or its task throws.
template <class TPipeline, class TContext>
System::Task<PipelineTaskStatus> ExecuteTaskAsync(TPipeline& pipeline, IPipelineTask<TPipeline, TContext>& task,
                                                  TContext& context) {
    if (!ShouldRun(pipeline, task.RunCase())) co_return PipelineTaskStatus::None;
    std::exception_ptr error;
    try {
        co_return co_await task.ExecuteAsync(pipeline, context);
    } catch (...) {
        error = std::current_exception();
    }
    ReportFailure(pipeline, error);
    co_return PipelineTaskStatus::Failed;
}

}  // namespace Modules::Atrium::Pipelines::PipelineUtilities
