#pragma once

#include <memory>

namespace Modules::Atrium::Pipelines {

// Runs submitted pipelines one after another. Main thread.
template <class T>
class IPipelineExecutor {
public:
    virtual ~IPipelineExecutor() = default;

    virtual bool IsRunning() const = 0;
    virtual void Add(std::shared_ptr<T> pipeline) = 0;
};

}  // namespace Modules::Atrium::Pipelines
