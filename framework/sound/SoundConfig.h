#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "framework/sound/IAudioSourceWrapper.h"

namespace Modules::Sound {

// The sound of one catalogue key: its clip, volume and pitch as authored, and whether its
// playbacks may pass the pool's limit. A component on each sound template. Main thread.
class SoundConfig : public Engine::Component {
public:
    std::shared_ptr<Engine::AudioClip> audioClip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool shouldIgnoreSourcesLimit = false;

    const std::shared_ptr<Engine::AudioClip>& Clip() const noexcept { return audioClip; }
    float Volume() const noexcept { return volume; }
    bool ShouldIgnoreSourcesLimit() const noexcept { return shouldIgnoreSourcesLimit; }

    void Init(std::shared_ptr<Engine::AudioClip> clip, float newVolume);
    // Clip, volume (clamped to 0..1), pitch (clamped to -3..3); the source is made pausable.
    void ApplySelfToSource(IAudioSourceWrapper& source) const;
};

}  // namespace Modules::Sound
