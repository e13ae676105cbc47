#pragma once

// The authored values of the nozzle's press animation (SupplyAnimation): the press and the
// release (height and x/z scale change at full press, their curves over the phase 0..1, their
// durations) and the fail animation's curves (turn in turns, local position) over time. A
// settings record, so the gameplay nozzle's asset can carry it. Main thread only.

#include "engine/math/AnimationCurve.h"
#include "engine/resources/SettingsRecord.h"

namespace Code {

struct SupplyAnimationValues {
    float _heightVal = -0.1f;
    float _startScaleVal = -0.15f;
    Engine::AnimationCurve _scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve _HeightCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _animTime = 0.4f;
    float _stopScaleVal = 0.15f;
    Engine::AnimationCurve _scaleCurveStop = Engine::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 0.0f);
    Engine::AnimationCurve _HeightCurveStop = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    float _animTimeStop = 0.4f;
    Engine::AnimationCurve failAnimationRotaion;
    Engine::AnimationCurve failAnimationMoveX;
    Engine::AnimationCurve failAnimationMoveY;
    Engine::AnimationCurve failAnimationMoveZ;
};
CREAMLINE_SETTINGS_RECORD(SupplyAnimationValues, _heightVal, _startScaleVal, _scaleCurve, _HeightCurve, _animTime,
                          _stopScaleVal, _scaleCurveStop, _HeightCurveStop, _animTimeStop, failAnimationRotaion,
                          failAnimationMoveX, failAnimationMoveY, failAnimationMoveZ)

}  // namespace Code
