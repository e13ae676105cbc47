#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Code {

// The cream emitter under the nozzle. This form takes the conveyor's step and does nothing with
// it; the rope comes later. Main thread only.
class CreamCreator : public Engine::Component {
public:
    CreamCreator() = default;
    CreamCreator(const CreamCreator& other) = default;

    // Steps the cream with the tape's step of this frame (zero while the tape stands).
    virtual void UpdateSelf(const Engine::Vector3& step, float speedScale);
};

}  // namespace Code
