/*
 * Gives the sound code one abstract playback source, so that code such as SoundConfig can prepare
 * a source without depending on the engine's AudioSource. The setters prepare the source, and Play
 * or PlayOneShot then starts it.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace Modules::Sound {

// One audio source as the sound pools drive it. Main thread.
class IAudioSourceWrapper {
public:
    virtual ~IAudioSourceWrapper() = default;

    virtual std::shared_ptr<Engine::AudioClip> clip() const = 0;
    virtual void SetClip(std::shared_ptr<Engine::AudioClip> clip) = 0;
    virtual bool loop() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    virtual float volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float pitch() const = 0;
    virtual void SetPitch(float pitch) = 0;
    // Whether pause requests leave the source playing.
    virtual bool isNonPausable() const = 0;
    // SoundConfig::ApplySelfToSource resets this to false, so a non-pausable playback must set it
    // after the configuration is applied.
    virtual void SetIsNonPausable(bool nonPausable) = 0;
    virtual std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroup() const = 0;
    virtual void SetAudioMixerGroup(std::shared_ptr<Engine::AudioMixerGroup> group) = 0;
    virtual void Play() = 0;
    // Takes a scale but no clip: EngineAudioSourceWrapper plays the clip set earlier through
    // SetClip.
    virtual void PlayOneShot(float volumeScale) = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual void Stop() = 0;
    virtual int GetInstanceID() const = 0;
};

}  // namespace Modules::Sound
