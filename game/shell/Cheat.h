#pragma once

#include <cstdint>

#include "runtime/Type.h"

namespace Tarv::CONSOLE {

// The switches of the developer cheat console.
enum class Cheat : std::int32_t {
    None = 0,
    Debug = 1,
    Resources = 2,
    Expa = 3,
    Suicide = 4,
    GameType = 5,
    SetMap = 6,
    TimeScale = 7,
    EnableUI = 101,
    EnableAds = 103,
    OpenLevels = 104,
};

}  // namespace Tarv::CONSOLE

CREAMLINE_DECLARE_TYPE(Tarv::CONSOLE::Cheat);
