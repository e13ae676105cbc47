#pragma once

namespace Modules::Atrium::Pipelines {

// Marks the context object of a pipeline.
class IPipelineContext {
public:
    virtual ~IPipelineContext() = default;
};

// The context of a pipeline that needs none.
class NullPipelineContext final : public IPipelineContext {};

}  // namespace Modules::Atrium::Pipelines
