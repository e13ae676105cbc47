#pragma once

#include <string>

namespace Engine {

// A mixer channel that sources play into: a name and a volume (0..1) applied to every source
// routed to it. Held by std::shared_ptr.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }
    float volume() const noexcept { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume) noexcept { volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }
    bool mute() const noexcept { return mute_; }
    void SetMute(bool mute) noexcept { mute_ = mute; }

private:
    std::string name_;
    float volume_ = 1.0f;
    bool mute_ = false;
};

}  // namespace Engine
