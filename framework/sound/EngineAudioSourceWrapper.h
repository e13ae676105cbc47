#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/sound/IAudioSourceWrapper.h"

namespace Modules::Sound {

// An engine AudioSource behind IAudioSourceWrapper; enabled is the component's flag and the
// non-pausable flag lives here only. Once the source is destroyed every call does nothing and
// the getters answer defaults. Main thread.
class EngineAudioSourceWrapper : public IAudioSourceWrapper {
public:
    explicit EngineAudioSourceWrapper(Engine::AudioSource* source);

    std::shared_ptr<Engine::AudioClip> clip() const override;
    void SetClip(std::shared_ptr<Engine::AudioClip> clip) override;
    bool loop() const override;
    void SetLoop(bool loop) override;
    bool isPlaying() const override;
    bool isEnabled() const override;
    void SetIsEnabled(bool enabled) override;
    float volume() const override;
    void SetVolume(float volume) override;
    float pitch() const override;
    void SetPitch(float pitch) override;
    bool isNonPausable() const override { return isNonPausable_; }
    void SetIsNonPausable(bool nonPausable) override { isNonPausable_ = nonPausable; }
    std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroup() const override;
    void SetAudioMixerGroup(std::shared_ptr<Engine::AudioMixerGroup> group) override;
    void Play() override;
    // The source's own clip once, at volumeScale.
    void PlayOneShot(float volumeScale) override;
    void Pause() override;
    void UnPause() override;
    void Stop() override;
    int GetInstanceID() const override;

    Engine::AudioSource* boundSource() const noexcept { return boundSource_.Get(); }

private:
    Engine::Ref<Engine::AudioSource> boundSource_;
    bool isNonPausable_ = false;
};

}  // namespace Modules::Sound
