#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/sound/SoundContainerByCategory.h"
#include "framework/sound/SoundTemplateData.h"

namespace Modules::Sound {

// The authored sound module as engine templates. The sound-manager template (SoundManagerPath)
// makes a "SoundManager" object carrying the manager, with the children "MusicController" and
// "SoundController"; its containers come from the settings asset at its path. Each sound that a
// container links gets a template at the link's resource path, made from the settings asset
// there (SoundTemplateData): an object carrying its SoundConfig. Register after every engine
// reset (which forgets templates), before the manager is instantiated. Main thread.
class SoundTemplates {
public:
    static constexpr const char* SoundManagerPath = "Sound/SoundManager";

    // Registers the sound-manager template and the templates of the sounds its containers link.
    // A missing or broken asset is logged by name and leaves that part out. Answers how many
    // sound templates were registered.
    static int Register();
    // One sound template at `path`; its clip is made once, here.
    static void RegisterSound(const std::string& path, const SoundTemplateData& data);
    // Builds the sound manager on `root`: the two controller children, the containers, and one
    // mixer group per distinct group name.
    static void BuildSoundManager(Engine::GameObject& root, std::vector<SoundContainerByCategory> containers);
};

}  // namespace Modules::Sound
