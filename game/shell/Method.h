#pragma once

#include <cstdint>

namespace Tarv {

// When an Instantiator makes its objects: never, when its component is created, or when it starts
// (after creation, before the first frame).
enum class Method : std::int32_t {
    None = 0,
    Created = 1,
    Started = 2,
};

}  // namespace Tarv
