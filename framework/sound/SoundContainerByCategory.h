#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/SettingsRecord.h"
#include "framework/sound/MusicCategory.h"
#include "framework/sound/SoundConfigsContainer.h"

namespace Modules::Sound {

// One category of the sound manager's catalogue: its container of sound links and the mixer
// group its sounds play through. Authored with the group's name (mixerGroupName); the
// sound-manager template gives each name one group.
struct SoundContainerByCategory {
    MusicCategory category = MusicCategory::None;
    Engine::AssetRef<SoundConfigsContainer> itemsContainer;
    std::string mixerGroupName;
    std::shared_ptr<Engine::AudioMixerGroup> categoryMixerGroup;
};
CREAMLINE_SETTINGS_RECORD(SoundContainerByCategory, category, itemsContainer, mixerGroupName)

}  // namespace Modules::Sound
