/*
 * Lends audio sources to playbacks and takes them back. PopFreeSource hands out a source,
 * WatchSource then files it under its Guid as looping or single, and from there the source is
 * found by Guid alone. Stops by Guid, the per-frame pass and StopAllSounds all end in RemoveEntry,
 * which takes the Guid out of its map before it calls any callback. Fades and actions share
 * RunTween, whose lambdas reach the pool through a weak pointer. Callbacks may call back into the
 * pool, so the loops that remove entries walk local lists.
 */
#include "framework/sound/SoundSourceContainer.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "framework/sound/EngineAudioSourceWrapper.h"

namespace Modules::Sound {

namespace {

// Every tween of a playback carries the same id, so ending them takes one call per Guid, however
// many fades were started.
Engine::Tween::TweenId TweenIdOf(const System::Guid& guid) {
    return Engine::Tween::TweenId(guid.ToString());
}

}  // namespace

template <class T>
SoundSourceContainer<T>::SoundSourceContainer(Engine::Transform* parent, Released released)
    : sourcesParent(parent), released_(std::move(released)), self_(std::make_shared<SoundSourceContainer*>(this)) {}

template <class T>
SoundSourceContainer<T>::~SoundSourceContainer() {
    // Expires the weak pointers first, so a tween step or completion that runs from here on finds
    // no pool and does nothing. The tweens are then killed without completing.
    self_.reset();
    for (const System::Guid& guid : tweenedPlaybacks_) Engine::Tween::KillById(TweenIdOf(guid), false);
}

template <class T>
void SoundSourceContainer<T>::CustomUpdate(float) {
    // Only the single map is scanned, so a looping playback never ends here. A paused source may
    // also report that it is not playing; its Guid in pausedPlaybackGuids keeps it from being
    // taken back as finished.
    for (const auto& [guid, source] : playingSingleSources)
        if (!source->isPlaying() && !pausedPlaybackGuids.contains(guid)) sourcesToRemove.push_back({guid, source});
    // Removals call out (the manager, tween callbacks); work on this pass's own list.
    std::vector<AudioSourceRemoveEntry> pass;
    // After the swap a nested StopSoundByGuid edits the member list, not the one being walked. An
    // entry it has already released is skipped by RemoveEntry.
    pass.swap(sourcesToRemove);
    for (const AudioSourceRemoveEntry& entry : pass) RemoveEntry(entry.playbackGuid);
    pass.clear();
    if (sourcesToRemove.empty()) sourcesToRemove.swap(pass);  // keep the capacity
}

template <class T>
IAudioSourceWrapper* SoundSourceContainer<T>::PopFreeSource(bool ignoreSourcesLimit) {
    // The count covers watched playbacks, so a source popped but not yet watched is not in it.
    // With 25 running, the next request gets null unless it ignores the limit.
    if (PlayingCount() >= SOURCES_LIMIT && !ignoreSourcesLimit) return nullptr;
    if (freeSources.empty()) {
        const std::string name =
            fmt::format("{}_AudioSource_{:d}", Engine::Resources::ClassNameOf<T>(), managedSources.size());
        Engine::GameObject* holder = Engine::GameObject::Create(name, sourcesParent.Get());
        auto* engineSource = holder->AddComponent<Engine::AudioSource>();
        // A re-enabled source must not replay its last clip by itself.
        engineSource->SetPlayOnAwake(false);
        managedSources.push_back(std::make_unique<T>(engineSource));
        freeSources.push_back(managedSources.back().get());
    }
    // Lending from the front while returns go to the back reuses the source that has been free the
    // longest.
    IAudioSourceWrapper* source = freeSources.front();
    freeSources.pop_front();
    return source;
}

template <class T>
void SoundSourceContainer<T>::WatchSource(const System::Guid& playbackGuid, IAudioSourceWrapper* source) {
    if (!source) return;
    // The loop flag is read once, here, so it must be set before this call; changing it later does
    // not move the playback to the other map.
    if (source->loop())
        playingLoopSources.Insert(playbackGuid, source);
    else
        playingSingleSources.Insert(playbackGuid, source);
}

template <class T>
void SoundSourceContainer<T>::SetPlaybackPauseByGuid(const System::Guid& guid, bool isPaused) {
    IAudioSourceWrapper* source = GetSourceByPlaybackGuid(guid);
    if (!source) return;
    // A request to pause a non-pausable source takes the else branch, so it goes on playing and is
    // not recorded as paused.
    if (isPaused && !source->isNonPausable()) {
        pausedPlaybackGuids.insert(guid);
        source->Pause();
    } else {
        pausedPlaybackGuids.erase(guid);
        source->UnPause();
    }
}

template <class T>
void SoundSourceContainer<T>::StopSoundByGuid(const System::Guid& guid) {
    if (!GetSourceByPlaybackGuid(guid)) return;
    // Runs while the Guid is still mapped, so the completing step still reaches the source, and a
    // completion callback can still look the playback up. If that callback stops the same Guid,
    // RemoveEntry finds nothing left to do.
    EndTweens(guid);
    RemoveEntry(guid);
    std::erase_if(sourcesToRemove, [&](const AudioSourceRemoveEntry& e) { return e.playbackGuid == guid; });
}

template <class T>
void SoundSourceContainer<T>::RemoveEntry(const System::Guid& guid) {
    // Taking the Guid out of its map first is what makes the release happen once: any nested stop
    // finds no source and returns.
    IAudioSourceWrapper* source = playingSingleSources.Take(guid);
    if (!source) source = playingLoopSources.Take(guid);
    // Already taken back (a stop nested in a callback of this one).
    if (!source) return;
    if (!pausedPlaybackGuids.empty()) pausedPlaybackGuids.erase(guid);
    EndTweens(guid);
    source->SetIsEnabled(false);
    // The source becomes free only after the completion callbacks have run, so a sound started
    // inside one cannot borrow it. By the time released_ runs, it can be lent again.
    freeSources.push_back(source);
    if (released_) released_(guid);
}

template <class T>
void SoundSourceContainer<T>::EndTweens(const System::Guid& guid) {
    // The Guid is erased before the kill, so a completion callback that leads back here returns at
    // once instead of killing the same tweens again.
    if (tweenedPlaybacks_.empty() || tweenedPlaybacks_.erase(guid) == 0) return;
    Engine::Tween::KillById(TweenIdOf(guid), true);
}

template <class T>
void SoundSourceContainer<T>::RunTween(const System::Guid& guid, IAudioSourceWrapper* source, float duration,
                                       std::function<void(IAudioSourceWrapper&, float)> step,
                                       PlaybackCallback callback) {
    // An earlier tween of the same playback is not ended here; overlapping fades both write the
    // volume until they finish.
    tweenedPlaybacks_.insert(guid);
    std::weak_ptr<SoundSourceContainer*> weak = self_;
    Engine::Tween::Tween tween = Engine::Tween::To(0.0f, 1.0f, duration, [weak, guid, source, step](float t) {
        std::shared_ptr<SoundSourceContainer*> pool = weak.lock();
        // The pool is checked before the source is used, because the pool owns the wrappers and
        // the raw pointer is valid only while it lives.
        if (!pool || (*pool)->GetSourceByPlaybackGuid(guid) != source) return;
        step(*source, t);
    });
    tween.SetUpdate(true).SetId(TweenIdOf(guid));
    if constexpr (requires(T& wrapper) { wrapper.boundSource(); }) {
        if (Engine::AudioSource* engineSource = static_cast<T*>(source)->boundSource()) tween.SetLink(engineSource);
    }
    if (callback)
        tween.OnComplete([weak, guid, callback] {
            // Only the pool has to be alive; the Guid may already have been released when the
            // callback gets it.
            if (weak.lock()) callback(guid);
        });
}

template <class T>
void SoundSourceContainer<T>::RunActionForSoundByGuid(const System::Guid& guid, SourceAction action, float duration,
                                                      PlaybackCallback callbackSoundActionEnded) {
    IAudioSourceWrapper* source = GetSourceByPlaybackGuid(guid);
    if (!source) return;
    RunTween(
        guid, source, duration,
        [action](IAudioSourceWrapper& s, float t) {
            if (action) action(s, static_cast<double>(t));
        },
        std::move(callbackSoundActionEnded));
}

template <class T>
void SoundSourceContainer<T>::ChangeVolumeSmoothly(const System::Guid& guid, float targetVolume, float duration,
                                                   PlaybackCallback callbackSoundVolumeChanged) {
    IAudioSourceWrapper* source = GetSourceByPlaybackGuid(guid);
    if (!source) return;
    // The start is captured once. From 0.8 to a target of 0.2, t = 0.5 gives 0.8 + (0.2 - 0.8) *
    // 0.5 = 0.5.
    const float start = source->volume();
    RunTween(
        guid, source, duration,
        [start, targetVolume](IAudioSourceWrapper& s, float t) { s.SetVolume(start + (targetVolume - start) * t); },
        std::move(callbackSoundVolumeChanged));
}

template <class T>
void SoundSourceContainer<T>::FadeInSoundByGuid(const System::Guid& guid, float targetVolume, float duration,
                                                PlaybackCallback callbackSoundFinishFadeIn) {
    IAudioSourceWrapper* source = GetSourceByPlaybackGuid(guid);
    if (!source) return;
    // Silences the source at once, so nothing is heard at the old volume before the first step.
    // With a target of 0.8, t = 0.25 gives 0.2.
    source->SetVolume(0.0f);
    RunTween(
        guid, source, duration, [targetVolume](IAudioSourceWrapper& s, float t) { s.SetVolume(targetVolume * t); },
        std::move(callbackSoundFinishFadeIn));
}

template <class T>
void SoundSourceContainer<T>::FadeOutSoundByGuid(const System::Guid& guid, float duration,
                                                 PlaybackCallback callbackSoundFinishFadeOut) {
    IAudioSourceWrapper* source = GetSourceByPlaybackGuid(guid);
    if (!source) return;
    const float start = source->volume();
    RunTween(
        guid, source, duration, [start](IAudioSourceWrapper& s, float t) { s.SetVolume(start * (1.0f - t)); },
        std::move(callbackSoundFinishFadeOut));
}

template <class T>
void SoundSourceContainer<T>::StopAllSounds() {
    std::vector<AudioSourceRemoveEntry> pass;
    pass.reserve(playingSingleSources.size() + playingLoopSources.size());
    // Copied first because RemoveEntry changes both maps. A playback started by a callback during
    // the loop is not in the copy and is not stopped by it.
    for (const auto& [guid, source] : playingSingleSources) pass.push_back({guid, source});
    for (const auto& [guid, source] : playingLoopSources) pass.push_back({guid, source});
    for (const AudioSourceRemoveEntry& entry : pass) RemoveEntry(entry.playbackGuid);
    sourcesToRemove.clear();
}

template <class T>
IAudioSourceWrapper* SoundSourceContainer<T>::GetSourceByPlaybackGuid(const System::Guid& playbackGuid) const {
    if (IAudioSourceWrapper* source = playingSingleSources.Find(playbackGuid)) return source;
    return playingLoopSources.Find(playbackGuid);
}

template <class T>
bool SoundSourceContainer<T>::IsAnyPlaybackActive() const {
    return !playingSingleSources.empty() || !playingLoopSources.empty();
}

template <class T>
void SoundSourceContainer<T>::OnReturnToPool() {
    StopAllSounds();
    playingSingleSources.Clear();
    playingLoopSources.Clear();
    freeSources.clear();
    // Rebuilt from the owned sources in creation order, which also brings back any that were
    // popped but never watched.
    for (const auto& source : managedSources) freeSources.push_back(source.get());
}

// The member definitions live in this file, so each wrapper type used with the pool needs an
// instantiation here, matched by the extern declaration in the header.
template class SoundSourceContainer<EngineAudioSourceWrapper>;

}  // namespace Modules::Sound
