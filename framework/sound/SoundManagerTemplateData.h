#pragma once

#include <vector>

#include "engine/resources/SettingsRecord.h"
#include "framework/sound/SoundContainerByCategory.h"

namespace Modules::Sound {

// The authored values of the sound-manager template, read from the settings asset at the
// template's path: its category containers, in catalogue order.
struct SoundManagerTemplateData {
    std::vector<SoundContainerByCategory> containers;
};
CREAMLINE_SETTINGS_RECORD(SoundManagerTemplateData, containers)

}  // namespace Modules::Sound
