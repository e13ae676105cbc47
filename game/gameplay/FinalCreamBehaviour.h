#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Code {

// Gives a finished-cream object a capsule collider along x fitted to its mesh's bounds, on a
// child "Capsule" that keeps only its collider. Fitted once when the component is created;
// main thread only.
class FinalCreamBehaviour : public Engine::Component {
public:
    FinalCreamBehaviour() = default;
    FinalCreamBehaviour(const FinalCreamBehaviour& other) = default;

    Engine::Vector3 capsuleFrom;
    Engine::Vector3 capsuleTo;
    float capsuleRadius = 0.0f;

protected:
    void OnCreate() override;
};

}  // namespace Code
