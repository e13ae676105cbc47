/*
 * Statuses 3 to 5 are the final ones, which PipelineBase::IsCompleted tests for.
 */
#pragma once

namespace Modules::Atrium::Pipelines {

enum class PipelineStatus { None = 0, WaitingToRun = 1, Running = 2, Succeeded = 3, Failed = 4, Canceled = 5 };

}  // namespace Modules::Atrium::Pipelines
