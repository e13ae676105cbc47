#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "runtime/Type.h"

namespace Engine {
class Texture2D;
}

namespace Modules::General::Utilities {

// The splash image the loader screen shows while the game starts; main thread.
class ISplashHelper {
public:
    virtual ~ISplashHelper() = default;

    // The size at which to show the splash, in screen pixels.
    virtual Engine::Vector2 SplashSize() const = 0;
    // The splash texture, or null when there is none.
    virtual std::shared_ptr<Engine::Texture2D> LoadSplash() = 0;
    virtual void UnloadSplash(const std::shared_ptr<Engine::Texture2D>& texture) = 0;
};

}  // namespace Modules::General::Utilities

CREAMLINE_DECLARE_TYPE(Modules::General::Utilities::ISplashHelper);
