#pragma once

#include "engine/core/Ref.h"
#include "framework/sound/MusicCategory.h"
#include "framework/sound/SoundConfig.h"

namespace Modules::Sound {

// What the catalogue answers for a key: the sound (none for a miss) and its category.
struct SoundConfigInfo {
    Engine::Ref<SoundConfig> soundConfig;
    MusicCategory musicCategory = MusicCategory::None;
};

}  // namespace Modules::Sound
