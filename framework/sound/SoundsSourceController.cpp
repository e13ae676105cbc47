/*
 * Starts and steers sounds by borrowing audio sources from a container and tracking each playback
 * under a fresh Guid. Both play methods follow one path: lend a source, configure it, register it
 * with the container, start it and return the Guid. Later calls use that Guid to reach the
 * playback through the container, which exists only from OnCreate on. Before that, they do nothing
 * or answer null, false or the empty Guid.
 */
#include "framework/sound/SoundsSourceController.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/sound/EngineAudioSourceWrapper.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSourceContainer.h"

namespace Modules::Sound {

// Hands only the base to the copy. The container_ is a unique_ptr and stays null until the copy's
// own OnCreate builds one, so two controllers never share sources.
SoundsSourceController::SoundsSourceController(const SoundsSourceController& other) : Engine::Component(other) {}

SoundsSourceController::~SoundsSourceController() = default;

void SoundsSourceController::OnCreate() {
    Engine::Component::OnCreate();
    // The callback captures nothing and looks the manager up on each call, so it keeps no pointer
    // that could outlive the manager.
    container_ = std::make_unique<SoundSourceContainer<EngineAudioSourceWrapper>>(
        transform(), [](const System::Guid& guid) {
            if (SoundManager* manager = SoundManager::InstanceIfExist()) manager->StopSound(guid);
        });
}

void SoundsSourceController::OnUpdate() {
    Engine::Component::OnUpdate();
    if (container_) container_->CustomUpdate(Engine::Time::deltaTime());
}

// Null covers both a missing container and a refusal, so a caller that got a source may use
// container_ without testing it again.
IAudioSourceWrapper* SoundsSourceController::Lend(bool ignoreSourcesLimit) {
    IAudioSourceWrapper* source = container_ ? container_->PopFreeSource(ignoreSourcesLimit) : nullptr;
    if (source) source->SetIsEnabled(true);
    return source;
}

System::Guid SoundsSourceController::PlaySound(const SoundConfig& sound, bool isLooping, bool isMuted,
                                               bool ignoreSourcesLimit,
                                               std::shared_ptr<Engine::AudioMixerGroup> mixerGroup) {
    IAudioSourceWrapper* source = Lend(ignoreSourcesLimit);
    if (!source) return System::Guid::Empty();
    const System::Guid guid = System::Guid::NewGuid();
    // The config goes on first so that the caller's loop flag, mixer group and mute have the last
    // word.
    sound.ApplySelfToSource(*source);
    source->SetLoop(isLooping);
    source->SetAudioMixerGroup(std::move(mixerGroup));
    // Muting only zeroes the volume: the sound still plays under its Guid, and SetPlaybackVolume
    // can make it audible later.
    if (isMuted) source->SetVolume(0.0f);
    // Registered before Play, so the source is already tracked under its Guid when playback
    // begins.
    container_->WatchSource(guid, source);
    source->Play();
    return guid;
}

System::Guid SoundsSourceController::PlayOneShot(const SoundConfig& sound, float volume, bool ignoreSourcesLimit,
                                                 std::shared_ptr<Engine::AudioMixerGroup> mixerGroup) {
    IAudioSourceWrapper* source = Lend(ignoreSourcesLimit);
    if (!source) return System::Guid::Empty();
    const System::Guid guid = System::Guid::NewGuid();
    source->SetLoop(false);
    source->SetAudioMixerGroup(std::move(mixerGroup));
    sound.ApplySelfToSource(*source);
    // The volume normally travels only with the PlayOneShot call: 0.5 leaves the source's own
    // volume as it is. A volume of about 0 also silences the source itself, after the config so
    // that the config cannot undo it.
    if (Engine::Mathf::Approximately(volume, 0.0f)) source->SetVolume(0.0f);
    container_->WatchSource(guid, source);
    source->PlayOneShot(volume);
    return guid;
}

void SoundsSourceController::StopSoundByGuid(const System::Guid& guid) {
    if (container_) container_->StopSoundByGuid(guid);
}

void SoundsSourceController::SetPlaybackPauseByGuid(const System::Guid& guid, bool isPaused) {
    if (container_) container_->SetPlaybackPauseByGuid(guid, isPaused);
}

void SoundsSourceController::RunActionForSoundByGuid(const System::Guid& guid,
                                                     ISoundSourceContainer::SourceAction action, float duration,
                                                     ISoundSourceContainer::PlaybackCallback callback) {
    if (container_) container_->RunActionForSoundByGuid(guid, std::move(action), duration, std::move(callback));
}

void SoundsSourceController::ChangeVolumeSmoothly(const System::Guid& guid, float targetVolume, float duration,
                                                  ISoundSourceContainer::PlaybackCallback callback) {
    if (container_) container_->ChangeVolumeSmoothly(guid, targetVolume, duration, std::move(callback));
}

void SoundsSourceController::FadeInSoundByGuid(const System::Guid& guid, float targetVolume, float duration,
                                               ISoundSourceContainer::PlaybackCallback callback) {
    if (container_) container_->FadeInSoundByGuid(guid, targetVolume, duration, std::move(callback));
}

void SoundsSourceController::FadeOutSoundByGuid(const System::Guid& guid, float duration,
                                                ISoundSourceContainer::PlaybackCallback callback) {
    if (container_) container_->FadeOutSoundByGuid(guid, duration, std::move(callback));
}

void SoundsSourceController::StopAllSounds() {
    if (container_) container_->StopAllSounds();
}

IAudioSourceWrapper* SoundsSourceController::GetSourceByPlaybackGuid(const System::Guid& guid) const {
    return container_ ? container_->GetSourceByPlaybackGuid(guid) : nullptr;
}

bool SoundsSourceController::IsAnyPlaybackActive() const {
    return container_ && container_->IsAnyPlaybackActive();
}

void SoundsSourceController::SetPlaybackVolume(const System::Guid& guid, float targetVolume) {
    // The lookup gives null before OnCreate, and the request is then dropped.
    if (IAudioSourceWrapper* source = GetSourceByPlaybackGuid(guid)) source->SetVolume(targetVolume);
}

void SoundsSourceController::OnReturnToPool() {
    if (container_) container_->OnReturnToPool();
}

}  // namespace Modules::Sound
