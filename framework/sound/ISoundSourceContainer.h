#pragma once

#include "framework/sound/IAudioSourceWrapper.h"
#include "runtime/Delegate.h"
#include "runtime/Guid.h"

namespace Modules::Sound {

// A pool of audio sources lending one per playback, each playback known by its Guid. Main
// thread.
class ISoundSourceContainer {
public:
    using SourceAction = System::Action<IAudioSourceWrapper&, double>;
    using PlaybackCallback = System::Action<System::Guid>;

    virtual ~ISoundSourceContainer() = default;

    // The per-frame pass: reclaims finished playbacks that do not loop.
    virtual void CustomUpdate(float deltaTime) = 0;
    // A free source, made when none is free; null while the playback limit is reached and not
    // ignored.
    virtual IAudioSourceWrapper* PopFreeSource(bool ignoreSourcesLimit) = 0;
    // Files a lent source under its playback.
    virtual void WatchSource(const System::Guid& playbackGuid, IAudioSourceWrapper* source) = 0;
    virtual void SetPlaybackPauseByGuid(const System::Guid& guid, bool isPaused) = 0;
    virtual void StopSoundByGuid(const System::Guid& guid) = 0;
    virtual void RunActionForSoundByGuid(const System::Guid& guid, SourceAction action, float duration,
                                         PlaybackCallback callbackSoundActionEnded) = 0;
    virtual void ChangeVolumeSmoothly(const System::Guid& guid, float targetVolume, float duration,
                                      PlaybackCallback callbackSoundVolumeChanged) = 0;
    virtual void FadeInSoundByGuid(const System::Guid& guid, float targetVolume, float duration,
                                   PlaybackCallback callbackSoundFinishFadeIn) = 0;
    virtual void FadeOutSoundByGuid(const System::Guid& guid, float duration,
                                    PlaybackCallback callbackSoundFinishFadeOut) = 0;
    virtual void StopAllSounds() = 0;
    virtual IAudioSourceWrapper* GetSourceByPlaybackGuid(const System::Guid& playbackGuid) const = 0;
    virtual bool IsAnyPlaybackActive() const = 0;
    virtual void OnReturnToPool() = 0;
};

}  // namespace Modules::Sound
