#pragma once

#include <string>
#include <vector>

#include "game/gameplay/Valve.h"

namespace Testing {

// A nozzle that writes what the level controller asks of it: "Supply(1,0)", "Particles(1)",
// "TimeScale(0)"; it counts the rays cast from it (SpawnPos) and answers IsSupplyingInProcess
// with `supplying` when set, else with the last Supply.
class RecordingValve : public Code::Valve {
public:
    RecordingValve() = default;
    RecordingValve(const RecordingValve& other) = default;

    Engine::Vector3 SpawnPos() const override;
    bool IsSupplyingInProcess() const override;
    void Supply(bool on, bool impressive) override;
    void TurnParticles(bool on) override;
    void SetSupplyAnimationTimeScale(float timeScale) override;

    std::vector<std::string> calls;
    mutable int spawnReads = 0;
    // Answers IsSupplyingInProcess: -1 the last Supply, 0 false, 1 true.
    int supplying = -1;

private:
    bool lastOn_ = false;
};

}  // namespace Testing
