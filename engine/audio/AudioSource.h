#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays a clip on a simulated playback clock: each frame a playing, unpaused source moves on
// by the frame's unscaled time times its pitch (the listener's pause holds every clock). A
// clip that is not looped stops at its end (time back to 0); a looped one wraps. One-shots
// play beside the clip, each to its own end, and count towards isPlaying.
//
// Disabling the source (or deactivating its object) stops it; enabling it plays the clip
// when playOnAwake is set.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const noexcept { return clip_; }
    // Changing the clip stops the current one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }
    float volume() const noexcept { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume) noexcept;
    float pitch() const noexcept { return pitch_; }
    // Clamped to -3..3; a negative pitch plays backwards.
    void SetPitch(float pitch) noexcept;
    bool mute() const noexcept { return mute_; }
    void SetMute(bool mute) noexcept { mute_ = mute; }
    bool playOnAwake() const noexcept { return playOnAwake_; }
    void SetPlayOnAwake(bool play) noexcept { playOnAwake_ = play; }
    bool ignoreListenerPause() const noexcept { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool ignore) noexcept { ignoreListenerPause_ = ignore; }
    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const noexcept { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { group_ = std::move(group); }
    float spatialBlend() const noexcept { return spatialBlend_; }
    void SetSpatialBlend(float blend) noexcept { spatialBlend_ = blend; }

    // Playback position of the clip in seconds; set within 0..length.
    float time() const noexcept { return time_; }
    void SetTime(float seconds) noexcept;
    int timeSamples() const noexcept;

    // Whether the clip or a one-shot is playing and not paused.
    bool isPlaying() const noexcept;
    bool isPaused() const noexcept { return paused_; }
    // One-shots still sounding.
    int oneShotCount() const noexcept { return static_cast<int>(oneShots_.size()); }
    // What is heard: volume, mute, the mixer group and the listener together.
    float effectiveVolume() const noexcept;

    // Plays the clip from the start (nothing without a clip or while disabled).
    void Play();
    // Plays `clip` once beside the current clip at volume times volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Holds the clip and the one-shots where they are.
    void Pause();
    void UnPause();
    // Ends the clip (time back to 0) and every one-shot.
    void Stop();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A destroyed clip stops: as the clip it is gone (as if set to none), as a one-shot it ends.
    void ReleaseAsset(const Object& asset) override;

private:
    friend struct AudioClock;
    void Advance(float dt);

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float remaining;
        float volumeScale;
    };

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float time_ = 0.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool ignoreListenerPause_ = false;
    bool playing_ = false;  // the clip is under way (paused or not)
    bool paused_ = false;
    bool registered_ = false;
};

}  // namespace Engine
