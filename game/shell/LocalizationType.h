#pragma once

#include <cstdint>

namespace Tarv {

// The authoring category of a localization key; kept by authoring tools only.
enum class LocalizationType : std::int32_t {
    All = -1,
    None = 0,
    Interface = 1,
    Task = 2,
    Vehicle = 3,
    Module = 4,
    Tutorial = 5,
    Combo = 6,
    Vote = 7,
    Tip = 8,
};

}  // namespace Tarv
