#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

// Sound data as far as playback needs it: a name, a sample count and rate. No samples are
// kept; there is no sound device. Held by std::shared_ptr. Destroy makes it none and sources
// playing it stop and let go of it.
class AudioClip : public Object {
public:
    // A negative sample count, or a rate or channel count below 1, is taken as 0 samples at
    // 44100 Hz in one channel, with an error.
    AudioClip(std::string name, int samples, int frequency = 44100, int channels = 1);
    // A clip of `seconds` at `frequency`.
    static std::shared_ptr<AudioClip> Create(std::string name, float seconds, int frequency = 44100, int channels = 1);

    int samples() const noexcept { return samples_; }
    int frequency() const noexcept { return frequency_; }
    int channels() const noexcept { return channels_; }
    // Seconds.
    float length() const noexcept { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

private:
    int samples_;
    int frequency_;
    int channels_;
};

}  // namespace Engine
