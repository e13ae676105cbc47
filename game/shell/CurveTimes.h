#pragma once

#include "engine/math/AnimationCurve.h"

namespace Code {

// The time of a curve's last key; a curve without keys ends at once (0).
float LastKeyTime(const Engine::AnimationCurve& curve);

// Seconds on the monotonic clock, for the animations that run on the wall clock: a change of the
// device's date neither freezes nor skips them.
double MonotonicSeconds();

}  // namespace Code
