#pragma once

#include "framework/sound/IAudioSourceWrapper.h"
#include "runtime/Guid.h"

namespace Modules::Sound {

// A playback picked for removal in one pass of a sound pool.
struct AudioSourceRemoveEntry {
    System::Guid playbackGuid;
    IAudioSourceWrapper* sourceWrapper = nullptr;
};

}  // namespace Modules::Sound
