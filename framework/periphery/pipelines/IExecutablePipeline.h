#pragma once

#include "framework/periphery/pipelines/PipelineStatus.h"
#include "runtime/Task.h"

namespace Modules::Atrium::Pipelines {

// A pipeline that can be run.
class IExecutablePipeline {
public:
    virtual ~IExecutablePipeline() = default;

    // The final status; refusals come through the task.
    virtual System::Task<PipelineStatus> ExecuteAsync() = 0;
};

}  // namespace Modules::Atrium::Pipelines
