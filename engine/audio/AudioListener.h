#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Where the scene is heard from. Its static pause stops every source's playback clock (except
// those that ignore it) and its volume scales everything heard.
class AudioListener : public Component {
public:
    static bool pause() noexcept;
    static void SetPause(bool paused) noexcept;
    static float volume() noexcept;
    // Clamped to 0..1.
    static void SetVolume(float volume) noexcept;
};

}  // namespace Engine
