/*
 * Describes a sound by its sample count, rate and channels; Create turns seconds into samples and
 * leaves rejecting bad input to the constructor.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/Debug.h"

namespace Engine {

AudioClip::AudioClip(std::string name, int samples, int frequency, int channels)
    : Object(std::move(name)), samples_(samples), frequency_(frequency), channels_(channels) {
    if (samples_ < 0 || frequency_ < 1 || channels_ < 1) {
        Debug::LogError("Audio clip '" + this->name() + "' has a bad format: " + std::to_string(samples) +
                        " samples at " + std::to_string(frequency) + " Hz in " + std::to_string(channels) +
                        " channels");
        // A rate of at least 1 keeps length() from dividing by zero.
        samples_ = 0;
        frequency_ = 44100;
        channels_ = 1;
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float seconds, int frequency, int channels) {
    // Half a second at 44100 Hz gives 22050. Infinity and NaN become -1, which the constructor
    // refuses.
    double samples = std::isfinite(seconds) ? std::round(static_cast<double>(seconds) * frequency) : -1.0;
    if (samples > 2147483647.0) samples = -1.0;
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(samples), frequency, channels);
}

}  // namespace Engine
