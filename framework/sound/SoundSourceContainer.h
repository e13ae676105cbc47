#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/sound/AudioSourceRemoveEntry.h"
#include "framework/sound/ISoundSourceContainer.h"
#include "framework/sound/PlaybackGuidHash.h"
#include "framework/sound/PlaybackMap.h"

namespace Modules::Sound {

class EngineAudioSourceWrapper;

// The audio sources of one controller: made on demand as children of sourcesParent, named
// "<wrapper type>_AudioSource_<n>" (numbered from 0 in each pool), and never destroyed. A source
// is lent per playback and comes back (disabled, at the end of the free list) when the playback
// is stopped by Guid, finishes without looping (the per-frame pass; paused ones wait), or when
// every playback is stopped; each return is reported through the released callback, once per
// playback. At most SOURCES_LIMIT playbacks run unless a request ignores the limit (those count
// too).
//
// Volume tweens run on unscaled time with the playback's Guid as their id. Every return ends
// the playback's tweens, completing them (their callbacks run once), and a tween step touches its
// source only while that source still plays the same Guid, so a source lent again is never moved
// by an old fade. Main thread.
template <class T>
class SoundSourceContainer : public ISoundSourceContainer {
public:
    static constexpr int SOURCES_LIMIT = 25;
    using Released = std::function<void(const System::Guid&)>;

    SoundSourceContainer(Engine::Transform* sourcesParent, Released released);
    ~SoundSourceContainer() override;
    SoundSourceContainer(const SoundSourceContainer&) = delete;
    SoundSourceContainer& operator=(const SoundSourceContainer&) = delete;

    void CustomUpdate(float deltaTime) override;
    IAudioSourceWrapper* PopFreeSource(bool ignoreSourcesLimit) override;
    void WatchSource(const System::Guid& playbackGuid, IAudioSourceWrapper* source) override;
    void SetPlaybackPauseByGuid(const System::Guid& guid, bool isPaused) override;
    void StopSoundByGuid(const System::Guid& guid) override;
    void RunActionForSoundByGuid(const System::Guid& guid, SourceAction action, float duration,
                                 PlaybackCallback callbackSoundActionEnded) override;
    void ChangeVolumeSmoothly(const System::Guid& guid, float targetVolume, float duration,
                              PlaybackCallback callbackSoundVolumeChanged) override;
    void FadeInSoundByGuid(const System::Guid& guid, float targetVolume, float duration,
                           PlaybackCallback callbackSoundFinishFadeIn) override;
    void FadeOutSoundByGuid(const System::Guid& guid, float duration, PlaybackCallback callbackSoundFinishFadeOut) override;
    void StopAllSounds() override;
    IAudioSourceWrapper* GetSourceByPlaybackGuid(const System::Guid& playbackGuid) const override;
    bool IsAnyPlaybackActive() const override;
    void OnReturnToPool() override;

    // Every source made, in creation order, and the free ones in lending order.
    const std::vector<std::unique_ptr<T>>& ManagedSources() const noexcept { return managedSources; }
    const std::deque<IAudioSourceWrapper*>& FreeSources() const noexcept { return freeSources; }
    int PlayingCount() const noexcept { return static_cast<int>(playingSingleSources.size() + playingLoopSources.size()); }

private:
    // Runs one 0-to-1 tween for the playback; each step hands t to `step` while the source is
    // still the playback's.
    void RunTween(const System::Guid& guid, IAudioSourceWrapper* source, float duration,
                  std::function<void(IAudioSourceWrapper&, float)> step, PlaybackCallback callback);
    // Completes and ends the playback's tweens, if it has any.
    void EndTweens(const System::Guid& guid);
    void RemoveEntry(const System::Guid& guid);

    Engine::Ref<Engine::Transform> sourcesParent;
    Released released_;
    std::vector<std::unique_ptr<T>> managedSources;
    std::deque<IAudioSourceWrapper*> freeSources;
    PlaybackMap playingSingleSources;
    PlaybackMap playingLoopSources;
    std::vector<AudioSourceRemoveEntry> sourcesToRemove;
    std::unordered_set<System::Guid, PlaybackGuidHash> pausedPlaybackGuids;
    std::unordered_set<System::Guid, PlaybackGuidHash> tweenedPlaybacks_;
    // Lets tween steps that outlive the pool find it gone.
    std::shared_ptr<SoundSourceContainer*> self_;
};

extern template class SoundSourceContainer<EngineAudioSourceWrapper>;

}  // namespace Modules::Sound
