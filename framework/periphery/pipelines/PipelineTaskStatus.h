#pragma once

namespace Modules::Atrium::Pipelines {

// None: the task did not run.
enum class PipelineTaskStatus { None = 0, Succeeded = 1, Failed = 2, Canceled = 3 };

}  // namespace Modules::Atrium::Pipelines
