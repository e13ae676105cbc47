#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace Engine {
class Collider;
}

namespace Code {

// The cream's collision test against one collider of the tape. This form keeps only the
// collider; the per-frame values and the tests come with the cream rope. Main thread only.
class CollisionDetector {
public:
    // The detector for the collider's kind.
    static std::shared_ptr<CollisionDetector> GetAuto(Engine::Collider* collider);

    virtual ~CollisionDetector() = default;
    // Refreshes the values the cream tests against; nothing to refresh yet.
    virtual void UpdateValues();

    // None once the collider is gone.
    Engine::Collider* collider() const { return collider_.Get(); }

protected:
    explicit CollisionDetector(Engine::Collider* collider);

private:
    Engine::Ref<Engine::Collider> collider_;
};

}  // namespace Code
