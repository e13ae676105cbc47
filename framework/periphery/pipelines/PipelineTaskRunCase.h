#pragma once

#include <cstdint>

namespace Modules::Atrium::Pipelines {

// When a task still runs: after an earlier task failed (OnFailure), after cancellation
// (OnCancel). OnSuccess is part of the flags but no rule reads it.
enum class PipelineTaskRunCase : std::int32_t { None = 0, OnSuccess = 1, OnFailure = 2, OnCancel = 4, Always = 7 };

constexpr PipelineTaskRunCase operator|(PipelineTaskRunCase a, PipelineTaskRunCase b) {
    return static_cast<PipelineTaskRunCase>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr bool HasFlag(PipelineTaskRunCase value, PipelineTaskRunCase flag) {
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) == static_cast<std::int32_t>(flag);
}

}  // namespace Modules::Atrium::Pipelines
