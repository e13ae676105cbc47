#pragma once

// A gameplay nozzle over an environment whose catalogue holds two cream skins ("WhiteStar" on
// the stars builder, "Gumball" on the cylinder) and two valves ("v0", "pony"), each authored as
// its settings record; the sound facade records, the gameplay flag is on. The nozzle stands at
// x 0 with its emitter at y 1.2.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "tests/game/shell/StarterFixture.h"
#include "tests/support/RecordingSoundHelper.h"

namespace Engine {
class BoxCollider;
}

namespace Code {
class Conveyor;
class CreamCreator;
class SupplyAnimation;
class Valve;
}  // namespace Code

namespace Testing {

class NozzleFixture : public StarterFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the nozzle (not initialised) and a conveyor that is never started (its colliders
    // are the boxes added below).
    Code::Valve* MakeNozzle();
    // A tape box of the given top centre and width, its detector added to the conveyor's table.
    Engine::BoxCollider* AddBox(float x, float top, float width);
    // Steps the emitter directly (as the conveyor would with a standing tape).
    void StepCream(int frames);

    Code::Valve* valve = nullptr;
    Code::CreamCreator* creator = nullptr;
    Code::SupplyAnimation* animation = nullptr;
    std::shared_ptr<RecordingSoundHelper> sound;
    Code::Conveyor* conveyor = nullptr;
};

}  // namespace Testing
