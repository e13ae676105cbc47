#pragma once

#include <string>

#include "engine/resources/SettingsRecord.h"

namespace Modules::Sound {

// The authored values of one sound template, read from the settings asset at the template's own
// path: the clip (a name and its length in seconds) and the sound config's values.
struct SoundTemplateData {
    std::string clip;
    float length = 0.0f;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool shouldIgnoreSourcesLimit = false;
};
CREAMLINE_SETTINGS_RECORD(SoundTemplateData, clip, length, volume, pitch, shouldIgnoreSourcesLimit)

}  // namespace Modules::Sound
