#pragma once

#include "framework/periphery/pipelines/IPipeline.h"
#include "framework/periphery/pipelines/PipelineTaskRunCase.h"
#include "framework/periphery/pipelines/PipelineTaskStatus.h"
#include "runtime/Task.h"

namespace Modules::Atrium::Pipelines {

// One step of a pipeline: IPipelineTask<TPipeline, TContext>, or IPipelineTask<TContext> for the
// pipeline type IPipeline<TContext>. Prepare runs for every queued task before the first one
// runs; ExecuteAsync reports how the step went. Main thread.
template <class... Arguments>
class IPipelineTask;

template <class TPipeline, class TContext>
class IPipelineTask<TPipeline, TContext> {
public:
    virtual ~IPipelineTask() = default;

    virtual PipelineTaskRunCase RunCase() const = 0;
    virtual PipelineTaskStatus Status() const = 0;
    virtual void Prepare(TPipeline& pipeline) = 0;
    virtual System::Task<PipelineTaskStatus> ExecuteAsync(TPipeline& pipeline, TContext& context) = 0;
};

template <class TContext>
class IPipelineTask<TContext> : public IPipelineTask<IPipeline<TContext>, TContext> {};

}  // namespace Modules::Atrium::Pipelines
