#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "framework/periphery/pipelines/IExecutablePipeline.h"
#include "framework/periphery/pipelines/IPipeline.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Pipelines {

// The state every pipeline shares: status, cancellation, failed tasks and the errors its tasks
// threw. A pipeline is held by std::shared_ptr (its run keeps it alive). Main thread.
class PipelineBase : public virtual IPipeline<>,
                     public IExecutablePipeline,
                     public std::enable_shared_from_this<PipelineBase> {
public:
    PipelineStatus Status() const override { return status_; }
    bool IsCompleted() const override;
    bool IsCancellationRequested() const override { return isCancellationRequested_; }
    bool HasFailedTasks() const override { return hasFailedTasks_; }
    void RegisterException(std::exception_ptr error) override;
    void Cancel() override { isCancellationRequested_ = true; }

    // A new aggregate of the registered errors, in the order registered, at each call.
    System::AggregateException Exceptions() const;

    // From None to WaitingToRun (an executor queued it); false in any other status.
    bool TrySetWaitingToRun();

protected:
    // InvalidOperationException "The pipeline is already awaiting execution." unless the status
    // is None or WaitingToRun; then Running.
    void BeginRun();
    void MarkFailedTasks() { hasFailedTasks_ = true; }
    // Canceled when cancellation was asked for, else Failed when a task failed, else Succeeded;
    // stored and answered.
    PipelineStatus EndRun();
    // An error outside a task's run (its Prepare): logged, registered, and the run counts as failed.
    void FailOutsideTask(std::exception_ptr error);

private:
    std::vector<std::exception_ptr> exceptions_;
    PipelineStatus status_ = PipelineStatus::None;
    bool isCancellationRequested_ = false;
    bool hasFailedTasks_ = false;
};

}  // namespace Modules::Atrium::Pipelines
