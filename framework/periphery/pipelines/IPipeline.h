#pragma once

#include <exception>
#include <memory>

#include "framework/periphery/pipelines/PipelineStatus.h"

namespace Modules::Atrium::Pipelines {

// IPipeline<> is a run of tasks as its tasks see it; IPipeline<T> adds its context object.
// Main thread.
template <class T = void>
class IPipeline;

template <>
class IPipeline<void> {
public:
    virtual ~IPipeline() = default;

    virtual PipelineStatus Status() const = 0;
    // Succeeded, Failed or Canceled.
    virtual bool IsCompleted() const = 0;
    virtual bool IsCancellationRequested() const = 0;
    virtual bool HasFailedTasks() const = 0;
    virtual void RegisterException(std::exception_ptr error) = 0;
    // Takes effect from the next task on.
    virtual void Cancel() = 0;
};

template <class T>
class IPipeline : public virtual IPipeline<void> {
public:
    virtual const std::shared_ptr<T>& Context() const = 0;
};

}  // namespace Modules::Atrium::Pipelines
