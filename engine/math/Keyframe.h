#pragma once

#include "engine/math/Mathf.h"

namespace Engine {

// Which tangents of a key carry a weight (bit 1: in, bit 2: out).
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

constexpr bool HasWeight(WeightedMode mode, WeightedMode side) {
    return (static_cast<int>(mode) & static_cast<int>(side)) != 0;
}

// One key of an animation curve. Tangents are slopes (value per unit of time); an infinite tangent
// makes the segment on that side a step. Weights are the share of the segment's duration the
// tangent handle spans; they only matter when weightedMode asks for them.
struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3.0f;

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent, float inWeight, float outWeight)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent), inWeight(inWeight),
          outWeight(outWeight) {}
};

}  // namespace Engine
