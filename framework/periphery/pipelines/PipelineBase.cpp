/*
 * Moves a pipeline through its statuses: TrySetWaitingToRun when an executor queues it, then
 * BeginRun, then EndRun, which works out the final status from the cancellation and failed-task
 * flags. Errors are collected apart from those flags, so registering one does not by itself fail
 * the pipeline.
 */
#include "framework/periphery/pipelines/PipelineBase.h"

#include <utility>

#include "engine/Debug.h"

namespace Modules::Atrium::Pipelines {

bool PipelineBase::IsCompleted() const {
    return status_ == PipelineStatus::Succeeded || status_ == PipelineStatus::Failed ||
           status_ == PipelineStatus::Canceled;
}

void PipelineBase::RegisterException(std::exception_ptr error) {
    if (error) exceptions_.push_back(std::move(error));
}

System::AggregateException PipelineBase::Exceptions() const { return System::AggregateException(exceptions_); }

bool PipelineBase::TrySetWaitingToRun() {
    if (status_ != PipelineStatus::None) return false;
    status_ = PipelineStatus::WaitingToRun;
    return true;
}

void PipelineBase::BeginRun() {
    // None is accepted too, so a pipeline can run without an executor; one that is running or has
    // ended cannot start again.
    if (status_ != PipelineStatus::None && status_ != PipelineStatus::WaitingToRun)
        throw System::InvalidOperationException("The pipeline is already awaiting execution.");
    status_ = PipelineStatus::Running;
}

PipelineStatus PipelineBase::EndRun() {
    status_ = isCancellationRequested_ ? PipelineStatus::Canceled
              : hasFailedTasks_        ? PipelineStatus::Failed
                                       : PipelineStatus::Succeeded;
    return status_;
}

void PipelineBase::FailOutsideTask(std::exception_ptr error) {
    // Logged first, because the move below gives the pointer away.
    Engine::Debug::LogException(error);
    RegisterException(std::move(error));
    hasFailedTasks_ = true;
}

}  // namespace Modules::Atrium::Pipelines
