#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

// A button scale step, authored as a settings asset: the easing curve, the duration in seconds
// and the target local scale.
struct ScaleData {
    Engine::AnimationCurve ease;
    float duration = 0.0f;
    Engine::Vector3 scale = Engine::Vector3::one;
};
CREAMLINE_SETTINGS_RECORD(ScaleData, ease, duration, scale)

}  // namespace Code
