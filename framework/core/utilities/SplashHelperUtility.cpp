/*
 * Turns a texture size and a scaling mode into a display size by dividing both sides by one ratio,
 * which keeps the proportions.
 */
#include "framework/core/utilities/SplashHelperUtility.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/app/Screen.h"
#include "runtime/Exceptions.h"

namespace Modules::General::Utilities {

Engine::Vector2 SplashHelperUtility::CalculateSplashSize(Engine::Vector2 textureSize, int splashType) {
    const auto screenWidth = static_cast<float>(Engine::Screen::Width());
    const auto screenHeight = static_cast<float>(Engine::Screen::Height());
    const float widthRatio = screenWidth > 0.0f ? textureSize.x / screenWidth : 0.0f;
    const float heightRatio = screenHeight > 0.0f ? textureSize.y / screenHeight : 0.0f;

    float ratio = 0.0f;
    // For a 500x250 texture on a 1000x1000 screen the ratios are 0.5 and 0.25: mode 0 gives
    // 500x250, mode 1 1000x500, mode 2 2000x1000.
    switch (splashType) {
        case 0: ratio = std::max({widthRatio, heightRatio, 1.0f}); break;
        case 1: ratio = std::max(widthRatio, heightRatio); break;
        case 2: ratio = std::min(widthRatio, heightRatio); break;
        default:
            throw System::NotImplementedException("Splash type with value " + std::to_string(splashType) +
                                                  " not implemented!");
    }

    if (screenWidth <= 0.0f || screenHeight <= 0.0f) {
        Engine::Debug::LogError("Splash size: the screen has no size; the splash keeps its own size");
        return textureSize;
    }
    // Written as a negation so that NaN is caught too.
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) {
        Engine::Debug::LogError("Splash size: the splash texture has no size");
        return Engine::Vector2::zero;
    }
    return {textureSize.x / ratio, textureSize.y / ratio};
}

}  // namespace Modules::General::Utilities
