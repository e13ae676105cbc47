#pragma once

#include <cstdint>

namespace Code {

// The kind of level-complete box: the ordinary one or the extra-level one.
enum class LevelCompleteBoxType : std::int32_t { Default = 0, Extra = 1 };

}  // namespace Code
