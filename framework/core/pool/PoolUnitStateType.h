#pragma once

#include <cstdint>

namespace Modules::General::Pool {

// Where a pooled unit is: made and idle, or lent out.
enum class PoolUnitStateType : std::int32_t { None = 0, Idle = 1, Work = 2 };

}  // namespace Modules::General::Pool
