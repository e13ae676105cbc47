/*
 * Writes commands down as text, then passes them to the game's own valve, which still carries them
 * out.
 */
#include "tests/support/RecordingValve.h"

#include <fmt/format.h>

namespace Testing {

Engine::Vector3 RecordingValve::SpawnPos() const {
    ++spawnReads;
    return Valve::SpawnPos();
}

// A negative value falls back to the last Supply, false before the first one; 2 would answer
// false.
bool RecordingValve::IsSupplyingInProcess() const { return supplying < 0 ? lastOn_ : supplying == 1; }

void RecordingValve::Supply(bool on, bool impressive) {
    // Set before the base call, so a query made during it already gets the new state.
    lastOn_ = on;
    calls.push_back(fmt::format("Supply({},{})", on ? 1 : 0, impressive ? 1 : 0));
    Valve::Supply(on, impressive);
}

void RecordingValve::TurnParticles(bool on) {
    calls.push_back(fmt::format("Particles({})", on ? 1 : 0));
    Valve::TurnParticles(on);
}

void RecordingValve::SetSupplyAnimationTimeScale(float timeScale) {
    calls.push_back(fmt::format("TimeScale({})", timeScale));
    Valve::SetSupplyAnimationTimeScale(timeScale);
}

}  // namespace Testing
