#pragma once

#include <limits>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace Code {

// A local scale driven by three curves (a missing curve gives 1) on the wall clock, measured on
// the monotonic clock. After Play the object deactivates once the longest curve has ended;
// before the first Play the scale follows the curves from creation and never deactivates.
// Main thread only.
class CurveAnimatedScale : public Engine::Component {
public:
    CurveAnimatedScale();
    CurveAnimatedScale(const CurveAnimatedScale& other) = default;

    std::optional<Engine::AnimationCurve> ScaleXCurve;
    std::optional<Engine::AnimationCurve> ScaleYCurve;
    std::optional<Engine::AnimationCurve> ScaleZCurve;

    void Play();

protected:
    void OnUpdate() override;

private:
    void Apply();

    float maxLifetime = std::numeric_limits<float>::max();
    double startTime = 0.0;
};

}  // namespace Code
