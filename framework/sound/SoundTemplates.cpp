/*
 * Turns the authored sound settings into engine templates. Register adds the manager template,
 * then walks the containers' links and adds one template per sound path. The manager's settings
 * are loaded twice: once during registration to find the sounds, and again whenever the manager
 * template is built, so its containers come from that later load.
 */
#include "framework/sound/SoundTemplates.h"

#include <map>
#include <memory>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "framework/sound/SoundConfig.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundManagerTemplateData.h"
#include "framework/sound/SoundsSourceController.h"

namespace Modules::Sound {

namespace {

// Null means the load failed and has been logged; both callers carry on with no containers.
std::shared_ptr<SoundManagerTemplateData> LoadManagerData() {
    auto data = Engine::Resources::Load<SoundManagerTemplateData>(SoundTemplates::SoundManagerPath);
    if (!data)
        Engine::Debug::LogError(fmt::format("SoundManager: the settings asset '{}' is missing or broken; no sound is known",
                                            SoundTemplates::SoundManagerPath));
    return data;
}

}  // namespace

void SoundTemplates::BuildSoundManager(Engine::GameObject& root, std::vector<SoundContainerByCategory> containers) {
    auto* manager = root.AddComponent<SoundManager>();
    manager->musicController =
        Engine::GameObject::Create("MusicController", root.transform())->AddComponent<SoundsSourceController>();
    manager->soundController =
        Engine::GameObject::Create("SoundController", root.transform())->AddComponent<SoundsSourceController>();
    // Groups are shared by name within one build: entries named A, B and B get two groups, the
    // last two holding the same one. An entry that already has a group, or names none, is left as
    // it is.
    std::map<std::string, std::shared_ptr<Engine::AudioMixerGroup>> groups;
    for (SoundContainerByCategory& entry : containers) {
        if (entry.categoryMixerGroup || entry.mixerGroupName.empty()) continue;
        auto& group = groups[entry.mixerGroupName];
        if (!group) group = std::make_shared<Engine::AudioMixerGroup>(entry.mixerGroupName);
        entry.categoryMixerGroup = group;
    }
    manager->containers = std::move(containers);
}

void SoundTemplates::RegisterSound(const std::string& path, const SoundTemplateData& data) {
    // The lambda holds the clip by shared pointer, so every object made from this template uses
    // the same clip. The data is captured by copy because the template outlives the caller's
    // reference.
    std::shared_ptr<Engine::AudioClip> clip = Engine::AudioClip::Create(data.clip, data.length);
    Engine::Templates::Register(path, [clip, data](Engine::GameObject& root) {
        auto* config = root.AddComponent<SoundConfig>();
        config->Init(clip, data.volume);
        config->pitch = data.pitch;
        config->shouldIgnoreSourcesLimit = data.shouldIgnoreSourcesLimit;
    });
}

int SoundTemplates::Register() {
    Engine::Templates::Register(SoundManagerPath, [](Engine::GameObject& root) {
        std::shared_ptr<SoundManagerTemplateData> data = LoadManagerData();
        BuildSoundManager(root, data ? data->containers : std::vector<SoundContainerByCategory>{});
    });

    std::shared_ptr<SoundManagerTemplateData> data = LoadManagerData();
    // The manager template is already registered at this point, so a manager can still be made,
    // with an empty catalogue.
    if (!data) return 0;
    int registered = 0;
    for (const SoundContainerByCategory& entry : data->containers) {
        std::shared_ptr<SoundConfigsContainer> container = entry.itemsContainer.Get();
        if (!container) continue;
        for (const General::AssetLink& link : container->SoundConfigsAssetsLink()) {
            const std::string& path = link.ResourcePath();
            // A sound linked from two containers is registered and counted once, and a second call
            // without an engine reset adds nothing for paths already known. A path that failed to
            // load has no template, so each further link to it tries and logs again.
            if (path.empty() || Engine::Templates::Find(path)) continue;
            if (auto sound = Engine::Resources::Load<SoundTemplateData>(path)) {
                RegisterSound(path, *sound);
                ++registered;
            } else {
                Engine::Debug::LogError(fmt::format("SoundManager: the sound asset '{}' is missing or broken", path));
            }
        }
    }
    return registered;
}

}  // namespace Modules::Sound
