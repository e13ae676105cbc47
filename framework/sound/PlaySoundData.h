#pragma once

#include "framework/sound/MusicCategory.h"
#include "runtime/Guid.h"

namespace Modules::Sound {

// The outcome of one play request: its playback (empty when nothing plays), category and the
// volume recorded for it.
struct PlaySoundData {
    System::Guid soundGuid;
    MusicCategory soundCategory = MusicCategory::None;
    float initialVolume = 0.0f;
};

}  // namespace Modules::Sound
