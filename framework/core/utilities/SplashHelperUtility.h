#pragma once

#include "engine/math/Vector2.h"

namespace Modules::General::Utilities {

// The size at which a splash texture is shown on the current screen; any thread.
//
// Modes: 0 its own size, shrunk only when larger than the screen; 1 scaled to fit inside the
// screen; 2 scaled to fill it. Another mode throws NotImplementedException. A screen without a
// size answers the texture size, and a texture without a size the zero size, with an error
// logged.
class SplashHelperUtility {
public:
    static Engine::Vector2 CalculateSplashSize(Engine::Vector2 textureSize, int splashType);
};

}  // namespace Modules::General::Utilities
