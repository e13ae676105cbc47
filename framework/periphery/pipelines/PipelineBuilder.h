#pragma once

#include <deque>
#include <memory>
#include <utility>

#include "engine/Debug.h"
#include "framework/periphery/pipelines/IPipelineContext.h"
#include "framework/periphery/pipelines/Pipeline.h"
#include "framework/periphery/pipelines/PipelineExecutor.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Pipelines {

// Collects the tasks of a pipeline over one context: PipelineBuilder<>::Create() over a new
// NullPipelineContext, PipelineBuilder<T>::Create() over a new default-made T, or over a given
// context. Main thread.
template <class T = NullPipelineContext>
class PipelineBuilder {
public:
    using TaskPtr = typename Pipeline<T>::TaskPtr;
    using Queue = typename Pipeline<T>::Queue;

    static PipelineBuilder Create() { return PipelineBuilder(std::make_shared<T>()); }
    static PipelineBuilder Create(std::shared_ptr<T> context) {
        if (!context) throw System::ArgumentNullException("context");
        return PipelineBuilder(std::move(context));
    }

    // A null task is left out, with an error in the log.
    PipelineBuilder& AddTask(TaskPtr task) {
        if (!task) {
            Engine::Debug::LogError("A null pipeline task was not added.");
            return *this;
        }
        tasks_->push_back(std::move(task));
        return *this;
    }
    PipelineBuilder& SetExecutor(std::shared_ptr<PipelineExecutor> executor) {
        executor_ = std::move(executor);
        return *this;
    }

    const std::shared_ptr<T>& Context() const noexcept { return context_; }
    const std::shared_ptr<PipelineExecutor>& Executor() const noexcept { return executor_; }
    // The queue a built pipeline takes (and empties when it runs).
    const Queue& Tasks() const noexcept { return *tasks_; }

    // A pipeline over the context that takes this builder's queue itself, not a copy.
    std::shared_ptr<Pipeline<T>> Build() const { return std::make_shared<Pipeline<T>>(context_, tasks_); }
    // Built, then added to the builder's executor (PipelineExecutor::Instance() when none was set).
    std::shared_ptr<Pipeline<T>> BuildAndSubmit() const {
        std::shared_ptr<Pipeline<T>> pipeline = Build();
        (executor_ ? executor_ : PipelineExecutor::Instance())->Add(pipeline);
        return pipeline;
    }

private:
    explicit PipelineBuilder(std::shared_ptr<T> context) : tasks_(std::make_shared<Queue>()), context_(std::move(context)) {}

    std::shared_ptr<Queue> tasks_;
    std::shared_ptr<T> context_;
    std::shared_ptr<PipelineExecutor> executor_;
};

}  // namespace Modules::Atrium::Pipelines
