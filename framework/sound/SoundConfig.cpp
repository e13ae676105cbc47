/*
 * Copies a sound's authored settings onto a source, clamping only on the way out: a volume of 1.5
 * stays 1.5 here but reaches the source as 1.
 */
#include "framework/sound/SoundConfig.h"

#include "engine/math/Mathf.h"

namespace Modules::Sound {

void SoundConfig::Init(std::shared_ptr<Engine::AudioClip> clip, float newVolume) {
    audioClip = std::move(clip);
    volume = newVolume;
}

void SoundConfig::ApplySelfToSource(IAudioSourceWrapper& source) const {
    source.SetClip(audioClip);
    source.SetVolume(Engine::Mathf::Clamp(volume, 0.0f, 1.0f));
    source.SetPitch(Engine::Mathf::Clamp(pitch, -3.0f, 3.0f));
    // A lent source may still carry the flag from an earlier playback.
    source.SetIsNonPausable(false);
}

}  // namespace Modules::Sound
