/*
 * Simulates playback by moving positions on once a frame. Enabling a source puts it in the shared
 * AudioClock, whose input-phase callback steps each listed source through Advance; disabling or
 * destroying it takes it out. Play, Pause and Stop change only flags, position and one-shots,
 * while Advance is where running clips and one-shots reach their end. The listener's pause and
 * volume are shared atomics: Advance reads the first, effectiveVolume the second.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Debug.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

std::atomic<bool> listenerPaused{false};
std::atomic<float> listenerVolume{1.0f};

constexpr float kEndSlack = 1e-6f;

// NaN becomes the lower bound, so it can't spread into volumes or positions.
float Clamp(float v, float lo, float hi) { return std::isnan(v) ? lo : std::min(hi, std::max(lo, v)); }

}  // namespace

// The enabled sources, moved on once a frame before the input phase's other work.
struct AudioClock {
    // Plain pointers, not owned; a source must take itself out before it dies.
    std::vector<AudioSource*> sources;

    static AudioClock& Instance() {
        // Built on first use, so the two callbacks are registered once. It is not deleted, so a
        // source destroyed late in shutdown can still remove itself.
        static AudioClock* clock = [] {
            auto* made = new AudioClock();
            Player::AddPhaseCallback(FramePhase::Input, [made] { made->Step(Time::unscaledDeltaTime()); });
            Player::AddResetCallback([] {
                listenerPaused = false;
                listenerVolume = 1.0f;
            });
            return made;
        }();
        return *clock;
    }

    void Step(float dt) {
        // A source may stop others from a hook; walk a snapshot.
        std::vector<AudioSource*> now = sources;
        // The pointer is looked up in the live list before it is used, because an earlier step may
        // have disabled or destroyed that source. A source added during the walk waits for the
        // next frame.
        for (AudioSource* source : now)
            if (std::find(sources.begin(), sources.end(), source) != sources.end()) source->Advance(dt);
    }
};

bool AudioListener::pause() noexcept { return listenerPaused.load(); }
void AudioListener::SetPause(bool paused) noexcept {
    // Creates the clock if needed, so the reset callback that restores this setting is registered
    // before it changes.
    AudioClock::Instance();
    listenerPaused = paused;
}
float AudioListener::volume() noexcept { return listenerVolume.load(); }
void AudioListener::SetVolume(float volume) noexcept {
    AudioClock::Instance();
    listenerVolume = Clamp(volume, 0.0f, 1.0f);
}

// Playback state is left at its defaults: the copy starts stopped, without one-shots and
// unregistered, and joins the clock through its own OnEnable.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      group_(other.group_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      spatialBlend_(other.spatialBlend_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      ignoreListenerPause_(other.ignoreListenerPause_) {}

AudioSource::~AudioSource() {
    if (registered_) std::erase(AudioClock::Instance().sources, this);
}

void AudioSource::OnEnable() {
    Component::OnEnable();
    if (!registered_) {
        AudioClock::Instance().sources.push_back(this);
        registered_ = true;
    }
    // Comes after registration, so the clip started here is already in the clock's list.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Component::OnDisable();
    Stop();
    if (registered_) {
        std::erase(AudioClock::Instance().sources, this);
        registered_ = false;
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again lets it play on from where it is.
    if (clip == clip_) return;
    // One-shots are untouched here and go on to their own ends.
    playing_ = false;
    time_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::ReleaseAsset(const Object& asset) {
    Component::ReleaseAsset(asset);
    if (clip_.get() == &asset) SetClip(nullptr);
    std::erase_if(oneShots_, [&asset](const OneShot& shot) { return shot.clip.get() == &asset; });
}

void AudioSource::SetVolume(float volume) noexcept { volume_ = Clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) noexcept { pitch_ = Clamp(pitch, -3.0f, 3.0f); }

void AudioSource::SetTime(float seconds) noexcept {
    time_ = clip_ ? Clamp(seconds, 0.0f, clip_->length()) : 0.0f;
}

int AudioSource::timeSamples() const noexcept {
    // The product is taken in double, since a float has too few digits for exact sample positions
    // in long clips.
    return clip_ ? static_cast<int>(std::floor(static_cast<double>(time_) * clip_->frequency())) : 0;
}

bool AudioSource::isPlaying() const noexcept { return !paused_ && (playing_ || !oneShots_.empty()); }

float AudioSource::effectiveVolume() const noexcept {
    if (mute_ || (group_ && group_->mute())) return 0.0f;
    return volume_ * (group_ ? group_->volume() : 1.0f) * listenerVolume.load();
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    playing_ = true;
    paused_ = false;
    // Backwards playback starts at the end.
    time_ = pitch_ < 0.0f ? clip_->length() : 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) return;
    // Read before the clip is moved away in the next line.
    float length = clip->length();
    oneShots_.push_back({std::move(clip), length, volumeScale});
    // The pause flag is shared, so a one-shot also resumes a paused clip.
    paused_ = false;
}

void AudioSource::Pause() {
    // Pausing an idle source does nothing, so isPaused stays false.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Advance(float dt) {
    // Written as !(dt > 0) so that NaN is turned away too.
    if (paused_ || (listenerPaused.load() && !ignoreListenerPause_) || !(dt > 0.0f)) return;
    float step = dt * pitch_;
    if (playing_ && clip_) {
        float length = clip_->length();
        if (length <= 0.0f) {
            // A clip without length ends on its first step; looped, it stays playing at its
            // current position.
            if (!loop_) playing_ = false;
        } else {
            time_ += step;
            // Within a microsecond of an end counts as there, so sums of frame steps land.
            if (time_ >= length - kEndSlack || (step < 0.0f && time_ <= kEndSlack)) {
                if (loop_) {
                    // In a 2 s clip, 1.9 plus 0.3 gives 2.2 and wraps to 0.2. Backwards, 0.1 minus
                    // 0.3 gives -0.2; fmod keeps the sign, so adding the length makes 1.8.
                    time_ = std::fmod(time_, length);
                    if (time_ < 0.0f) time_ += length;
                    // A position just short of the end passes fmod unchanged, so it is snapped to
                    // the start here.
                    if (time_ >= length - kEndSlack) time_ = 0.0f;
                } else {
                    playing_ = false;
                    time_ = 0.0f;
                }
            }
        }
    }
    // One-shots run down at the pitch's magnitude, even when the clip plays backwards: at pitch
    // -2, one second lasts half a second. Pitch 0 holds them.
    float shotStep = std::fabs(step);
    std::erase_if(oneShots_, [shotStep](OneShot& shot) {
        shot.remaining -= shotStep;
        return shot.remaining <= kEndSlack;
    });
}

}  // namespace Engine
