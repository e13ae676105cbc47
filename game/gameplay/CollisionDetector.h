#pragma once

// Cheap contact questions about one collider of the tape or of a shape, for the cream rope.
// The detector caches the collider's world bounds (refreshed by UpdateValues once a frame by
// whoever owns the table, before the rope steps) and answers from them, so box and sphere
// detectors run no physics query. A detector whose collider has been destroyed answers false to
// both questions. Main thread only.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Code {

class CollisionDetector {
public:
    explicit CollisionDetector(Engine::Collider* collider);
    virtual ~CollisionDetector() = default;

    // A box detector for a box collider, a sphere detector for a sphere collider, else the base.
    static std::shared_ptr<CollisionDetector> GetAuto(Engine::Collider* collider);

    // Min, Max and Center from the collider's current world bounds; nothing once it is gone.
    void UpdateValues();

    // The collider's closest point lies within 0.01 of the point.
    virtual bool IsPointInside(Engine::Vector3 point) const;
    // False when the point lies further than dist outside the bounds in x or y (z is ignored).
    bool IsNear(float posx, float posy, float dist) const;

    Engine::Ref<Engine::Collider> collider;
    Engine::Vector3 Min;
    Engine::Vector3 Max;
    Engine::Vector3 Center;
    int ID = 0;
};

// Inside means within the cached bounds in x and y, edges included, at any z.
class CollisionDetectorBox : public CollisionDetector {
public:
    using CollisionDetector::CollisionDetector;
    bool IsPointInside(Engine::Vector3 point) const override;
};

// The radius is half the bounds' width when made and stays so when the collider grows.
class CollisionDetectorSphere : public CollisionDetector {
public:
    explicit CollisionDetectorSphere(Engine::Collider* collider);
    bool IsPointInside(Engine::Vector3 point) const override;

    float Radius = 0.0f;
    float RadiusSqr = 0.0f;
};

}  // namespace Code
