/*
 * Reads a curve's end from its final key and the current time from the runtime's monotonic clock.
 */
#include "game/shell/CurveTimes.h"

#include "runtime/Clock.h"

namespace Code {

float LastKeyTime(const Engine::AnimationCurve& curve) {
    // back() on an empty key list is undefined, hence the length check first.
    return curve.length() == 0 ? 0.0f : curve.keys().back().time;
}

double MonotonicSeconds() {
    return System::Clock::Monotonic().TotalSeconds();
}

}  // namespace Code
