/*
 * Describes sound playback through three contracts: a configuration for a clip, a manager that
 * registers and plays sounds by key, and a wrapper that stands for one playing source. A key goes
 * in through AddSound, Play turns it into a wrapper, and that wrapper is what later pause, mute,
 * fade and stop calls take.
 */
#pragma once

#include <memory>
#include <string>

#include "runtime/Delegate.h"
#include "runtime/Type.h"

namespace Engine {
// Forward declarations suffice because the audio types appear only inside shared pointers and
// Vector3 only by reference. Code that builds a position or uses a clip needs the full
// definitions.
class AudioClip;
class AudioMixerGroup;
class AudioSource;
struct Vector3;
}  // namespace Engine

// The abstraction's sound contracts. Declared only: nothing registers a sound manager of this
// interface, so Services::SoundManager() answers null and callers skip their call.
namespace Modules::General::Abstraction {

// The abstraction's own audio-source wrapper (not the sound module's type of that name).
class IAudioSourceWrapper {
public:
    using FinishCallback = System::Action<std::shared_ptr<IAudioSourceWrapper>>;

    virtual ~IAudioSourceWrapper() = default;

    // A non-null wrapper pointer only proves that the wrapper exists; the state of its sound has
    // to be asked for separately.
    virtual bool IsValid() const = 0;
    virtual bool IsDone() const = 0;
    // Readable but without a setter here. The callback receives a shared pointer to the wrapper,
    // so it need not capture one; a wrapper storing a callback that owns that same wrapper would
    // keep itself alive.
    virtual FinishCallback FinishPlayCallback() const = 0;
    virtual std::shared_ptr<Engine::AudioSource> Source() const = 0;
    virtual float Time() const = 0;
    virtual bool IsMuted() const = 0;
    virtual void IsMuted(bool value) = 0;
    virtual float Volume() const = 0;
    virtual void Volume(float value) = 0;
    virtual bool Loop() const = 0;
    virtual void Loop(bool value) = 0;
};

// Playback settings of a clip, mostly as getter and setter overloads. The numbers are plain ints
// and floats, and the interface states no ranges for them.
class ISoundConfig {
public:
    virtual ~ISoundConfig() = default;

    virtual std::shared_ptr<Engine::AudioClip> Clip() const = 0;
    virtual void Clip(std::shared_ptr<Engine::AudioClip> value) = 0;
    virtual std::shared_ptr<Engine::AudioMixerGroup> OutputGroup() const = 0;
    virtual void OutputGroup(std::shared_ptr<Engine::AudioMixerGroup> value) = 0;
    virtual bool Loop() const = 0;
    virtual void Loop(bool value) = 0;
    virtual int Priority() const = 0;
    virtual void Priority(int value) = 0;
    virtual float Volume() const = 0;
    virtual void Volume(float value) = 0;
    virtual float Pitch() const = 0;
    virtual void Pitch(float value) = 0;
    virtual float StereoPan() const = 0;
    virtual void StereoPan(float value) = 0;
    virtual float SpatialBlend() const = 0;
    virtual void SpatialBlend(float value) = 0;
    virtual float DopplerLevel() const = 0;
    virtual void DopplerLevel(float value) = 0;
    virtual int Spread() const = 0;
    virtual void Spread(int value) = 0;
    // The engine's rolloff mode as its number.
    virtual int RolloffMode() const = 0;
    // An int accepts numbers that match no rolloff mode, so the type gives no protection against a
    // wrong value.
    virtual void RolloffMode(int value) = 0;
    virtual float MinDistance() const = 0;
    virtual void MinDistance(float value) = 0;
    virtual float MaxDistance() const = 0;
    virtual void MaxDistance(float value) = 0;
    virtual void Initialize(std::shared_ptr<Engine::AudioClip> currentClip) = 0;
};

// Sounds are named by key until they are played and by wrapper afterwards. Wrappers are shared
// pointers and can be empty, so check a result before calling through it.
class ISoundManager {
public:
    using Wrapper = std::shared_ptr<IAudioSourceWrapper>;
    using WrapperCallback = System::Action<Wrapper>;

    virtual ~ISoundManager() = default;

    virtual bool IsSoundEnabled() const = 0;
    virtual void IsSoundEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void IsMusicEnabled(bool value) = 0;
    // Write-only: unlike the sound and music switches above, the global mute has no getter here.
    virtual void IsMutedGlobally(bool value) = 0;
    // The last two arguments convert into each other silently, so their order matters: passing 3
    // and then true would mean replaceIfExists true and limiter 1.
    virtual void AddSound(const std::string& key, std::shared_ptr<ISoundConfig> config, bool replaceIfExists,
                          int limiter) = 0;
    // Chosen over the form above by the pointer type of the second argument; a bare nullptr there
    // fits both and does not compile.
    virtual void AddSound(const std::string& key, std::shared_ptr<Engine::AudioClip> clip, bool replaceIfExists,
                          int limiter) = 0;
    virtual bool ContainsSound(const std::string& key) const = 0;
    // The position is a reference, so an implementation that needs it after the call must keep its
    // own copy.
    virtual Wrapper InstantiateSound(const std::string& key, const Engine::Vector3& position,
                                     WrapperCallback callback) = 0;
    virtual Wrapper Play(const std::string& key, WrapperCallback callback) = 0;
    virtual Wrapper AddSoundAndPlay(const std::string& key, std::shared_ptr<Engine::AudioClip> clip,
                                    WrapperCallback callback) = 0;
    virtual Wrapper Play(const std::string& key, const Engine::Vector3& position, WrapperCallback callback) = 0;
    // Volume comes before duration and both are floats: 0.5 followed by 2 asks for a target volume
    // of 0.5 over a duration of 2. The stopping form below has no target volume.
    virtual void PlaySoundWithFade(Wrapper wrapper, float targetVolume, float duration, WrapperCallback callback) = 0;
    virtual void StopSoundWithFade(Wrapper wrapper, float duration, WrapperCallback callback) = 0;
    virtual void Play(Wrapper wrapper) = 0;
    // Pausing and unpausing both take a reason, which lets an implementation match a release with
    // the request that caused it.
    virtual void Pause(Wrapper wrapper, const std::string& reason) = 0;
    virtual void PauseAll(const std::string& reason) = 0;
    virtual void Unpause(Wrapper wrapper, const std::string& reason) = 0;
    virtual void UnpauseAll(const std::string& reason) = 0;
    // Takes a reason as pausing does, but through separate calls, so muting and pausing remain
    // distinct requests.
    virtual void Mute(Wrapper wrapper, const std::string& reason) = 0;
    virtual void MuteAll(const std::string& reason) = 0;
    virtual void Unmute(Wrapper wrapper, const std::string& reason) = 0;
    virtual void UnmuteAll(const std::string& reason) = 0;
    // Answers a bool for the single wrapper, while StopAll gives its caller no result.
    virtual bool Stop(Wrapper wrapper) = 0;
    virtual void StopAll() = 0;
    // Takes the wanted state as an argument, for callers that already hold it as a bool and would
    // otherwise branch between Mute and Unmute.
    virtual void SetMuted(Wrapper wrapper, bool isMuted, const std::string& reason) = 0;
    virtual void SetMutedAll(bool isMuted, const std::string& reason) = 0;
    virtual void ToggleSoundAvailability(bool isEnabled) = 0;
    virtual void SetBlocked(bool isBlocked, const std::string& reason) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::ISoundManager);
