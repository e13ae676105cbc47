/*
 * Multiplies the x and y scale captured at creation by a fresh factor on each update, so the
 * factors do not build up from frame to frame.
 */
#include "game/shell/CommonBouncing.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Code {

void CommonBouncing::OnCreate() {
    Component::OnCreate();
    initialScale = transform()->localScale();
}

void CommonBouncing::OnUpdate() {
    const auto t = static_cast<float>(Engine::Time::realtimeSinceStartup());
    // Amplitude 0.1 with offset 1 keeps a factor between 0.9 and 1.1.
    transform()->SetLocalScale(
        {initialScale.x * (WidthAmplitudeOffset + WidthAmplitude * std::cos(t * WidthFrequency + WidthTimeOffset)),
         initialScale.y * (HeightAmplitudeOffset + HeightAmplitude * std::cos(t * HeightFrequency + HeightTimeOffset)),
         initialScale.z});
}

}  // namespace Code
