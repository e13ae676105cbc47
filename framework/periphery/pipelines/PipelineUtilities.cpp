/*
 * Decides whether a task may run and records the error of one that threw; ExecuteTaskAsync calls
 * the first before the task and the second after a throw.
 */
#include "framework/periphery/pipelines/PipelineUtilities.h"

#include <utility>

#include "engine/Debug.h"

namespace Modules::Atrium::Pipelines::PipelineUtilities {

bool ShouldRun(const IPipeline<>& pipeline, PipelineTaskRunCase runCase) {
    // Each condition needs its own flag: after both a failure and a cancellation, only a run case
    // holding OnFailure and OnCancel (2 | 4 = 6) passes.
    return (!pipeline.HasFailedTasks() || HasFlag(runCase, PipelineTaskRunCase::OnFailure)) &&
           (!pipeline.IsCancellationRequested() || HasFlag(runCase, PipelineTaskRunCase::OnCancel));
}

void ReportFailure(IPipeline<>& pipeline, std::exception_ptr error) {
    Engine::Debug::LogException(error);
    pipeline.RegisterException(std::move(error));
}

}  // namespace Modules::Atrium::Pipelines::PipelineUtilities
