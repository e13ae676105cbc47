#pragma once

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace Code {

// A waiting spinner: turns about its forward axis by speed degrees a frame (not a second).
// Main thread only.
class Spinner : public Engine::Component {
public:
    Spinner() = default;
    Spinner(const Spinner& other) = default;

    float speed = 0.0f;

    void Show();
    void Hide();

protected:
    void OnUpdate() override;
};

// A clock-like spinner: after a start delay, on scaled frame time, the curve drives one half
// turn a cycle and a flip at each cycle's end adds the other half.
class ClocksSpinner : public Engine::Component {
public:
    ClocksSpinner() = default;
    ClocksSpinner(const ClocksSpinner& other) = default;

    Engine::AnimationCurve curve;
    float speed = 1.0f;
    float onStartDelay = 0.0f;

protected:
    void OnUpdate() override;

private:
    float time = 0.0f;
    float rotations = 0.0f;
};

}  // namespace Code
