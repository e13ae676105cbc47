#pragma once

#include <cstdint>

namespace Engine {

// The rows of a leaderboard to load: `count` rows from the 1-based rank `from`.
struct Range {
    std::int32_t from = 0;
    std::int32_t count = 0;

    bool operator==(const Range&) const = default;
};

}  // namespace Engine
