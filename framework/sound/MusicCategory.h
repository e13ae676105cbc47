#pragma once

#include <array>
#include <cstdint>

#include "runtime/Type.h"

namespace Modules::Sound {

// The families a sound plays in; also classifies sound effects (UI, InGame).
enum class MusicCategory : std::int32_t { None = 0, UI = 1, InGame = 2, Music = 3 };

// The categories in declared order.
inline constexpr std::array<MusicCategory, 4> kMusicCategories = {MusicCategory::None, MusicCategory::UI,
                                                                  MusicCategory::InGame, MusicCategory::Music};

// "None", "UI", "InGame", "Music"; "Unknown" for any other value.
const char* ToString(MusicCategory category);

}  // namespace Modules::Sound

CREAMLINE_DECLARE_TYPE(Modules::Sound::MusicCategory);
