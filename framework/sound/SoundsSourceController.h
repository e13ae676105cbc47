#pragma once

#include <memory>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"
#include "framework/core/pool/obsolete/IPoolCallback.h"
#include "framework/sound/ISoundSourceContainer.h"
#include "framework/sound/SoundConfig.h"
#include "runtime/Guid.h"

namespace Modules::Sound {

// Plays sound configs on a pool of audio sources under its own object (one controller for
// music, one for sounds, both children of the sound manager). Each frame it runs the pool's
// pass; a source the pool takes back is reported to the live sound manager, which forgets the
// playback (skipped when there is none). A copy starts with an empty pool of its own. Main
// thread.
class SoundsSourceController : public Engine::Component, public General::Obsolete::IPoolCallback {
public:
    SoundsSourceController() = default;
    SoundsSourceController(const SoundsSourceController& other);
    ~SoundsSourceController() override;

    // The new playback's Guid, or the empty Guid when the pool refuses.
    System::Guid PlaySound(const SoundConfig& sound, bool isLooping, bool isMuted, bool ignoreSourcesLimit,
                           std::shared_ptr<Engine::AudioMixerGroup> mixerGroup);
    System::Guid PlayOneShot(const SoundConfig& sound, float volume, bool ignoreSourcesLimit,
                             std::shared_ptr<Engine::AudioMixerGroup> mixerGroup);

    void StopSoundByGuid(const System::Guid& guid);
    void SetPlaybackPauseByGuid(const System::Guid& guid, bool isPaused);
    void RunActionForSoundByGuid(const System::Guid& guid, ISoundSourceContainer::SourceAction action, float duration,
                                 ISoundSourceContainer::PlaybackCallback callback);
    void ChangeVolumeSmoothly(const System::Guid& guid, float targetVolume, float duration,
                              ISoundSourceContainer::PlaybackCallback callback);
    void FadeInSoundByGuid(const System::Guid& guid, float targetVolume, float duration,
                           ISoundSourceContainer::PlaybackCallback callback);
    void FadeOutSoundByGuid(const System::Guid& guid, float duration, ISoundSourceContainer::PlaybackCallback callback);
    void StopAllSounds();
    IAudioSourceWrapper* GetSourceByPlaybackGuid(const System::Guid& guid) const;
    bool IsAnyPlaybackActive() const;
    // Sets the volume of a playback the pool still plays.
    void SetPlaybackVolume(const System::Guid& guid, float targetVolume);

    // The pool (null before the component is created).
    ISoundSourceContainer* simpleSourceContainer() const noexcept { return container_.get(); }

    void OnCreateFromPool() override {}
    void OnReturnToPool() override;
    void OnPop() override {}
    void OnPush() override {}

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // A free source, enabled; null when the pool refuses.
    IAudioSourceWrapper* Lend(bool ignoreSourcesLimit);

    std::unique_ptr<ISoundSourceContainer> container_;
};

}  // namespace Modules::Sound
