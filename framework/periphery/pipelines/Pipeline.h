#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "framework/periphery/pipelines/IPipelineTask.h"
#include "framework/periphery/pipelines/PipelineBase.h"
#include "framework/periphery/pipelines/PipelineUtilities.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Pipelines {

// A queue of tasks run one after another over one context object. ExecuteAsync refuses a
// pipeline that runs or has run; otherwise it prepares every queued task, then takes the tasks
// off the queue one at a time and runs each by PipelineUtilities::ExecuteTaskAsync, and ends
// Canceled (cancellation asked for), Failed (a task failed) or Succeeded. Errors of tasks never
// leave the run: they are logged and kept in Exceptions(). Make it with std::make_shared (or a
// PipelineBuilder). Main thread.
template <class T>
class Pipeline final : public PipelineBase, public IPipeline<T> {
public:
    using TaskType = IPipelineTask<IPipeline<T>, T>;
    using TaskPtr = std::shared_ptr<TaskType>;
    using Queue = std::deque<TaskPtr>;

    // Takes this queue itself: the run empties it.
    Pipeline(std::shared_ptr<T> context, std::shared_ptr<Queue> tasksQueue)
        : tasksQueue_(tasksQueue ? std::move(tasksQueue) : std::make_shared<Queue>()), context_(std::move(context)) {
        if (!context_) throw System::ArgumentNullException("context");
    }
    // A queue of its own holding these tasks in order (null ones left out).
    Pipeline(std::shared_ptr<T> context, const std::vector<TaskPtr>& tasks)
        : Pipeline(std::move(context), std::make_shared<Queue>()) {
        for (const TaskPtr& task : tasks)
            if (task) tasksQueue_->push_back(task);
    }

    const std::shared_ptr<T>& Context() const override { return context_; }
    // The tasks not yet run.
    const Queue& Tasks() const noexcept { return *tasksQueue_; }

    System::Task<PipelineStatus> ExecuteAsync() override {
        auto self = std::static_pointer_cast<Pipeline>(weak_from_this().lock());
        if (!self)
            return System::Task<PipelineStatus>::FromException(std::make_exception_ptr(
                System::InvalidOperationException("A pipeline runs only while a std::shared_ptr holds it.")));
        return Run(std::move(self));
    }

private:
    static System::Task<PipelineStatus> Run(std::shared_ptr<Pipeline> self) {
        self->BeginRun();
        for (const TaskPtr& task : *self->tasksQueue_) {
            try {
                task->Prepare(*self);
            } catch (...) {
                self->FailOutsideTask(std::current_exception());
            }
        }
        while (!self->tasksQueue_->empty()) {
            TaskPtr task = std::move(self->tasksQueue_->front());
            self->tasksQueue_->pop_front();
            IPipeline<T>& pipeline = *self;
            const PipelineTaskStatus status =
                co_await PipelineUtilities::ExecuteTaskAsync(pipeline, *task, *self->context_);
            if (status == PipelineTaskStatus::Failed) self->MarkFailedTasks();
        }
        co_return self->EndRun();
    }

    std::shared_ptr<Queue> tasksQueue_;
    std::shared_ptr<T> context_;
};

}  // namespace Modules::Atrium::Pipelines
