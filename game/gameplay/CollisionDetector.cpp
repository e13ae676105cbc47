/*
 * Caches a collider's bounds and tests points against them, with the test chosen by collider type.
 * The base constructor fills the bounds, which the sphere's constructor then needs for its radius.
 */
#include "game/gameplay/CollisionDetector.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace Code {

CollisionDetector::CollisionDetector(Engine::Collider* c) : collider(c) {
    // A null collider leaves ID at 0.
    if (c) ID = c->GetInstanceID();
    UpdateValues();
}

std::shared_ptr<CollisionDetector> CollisionDetector::GetAuto(Engine::Collider* c) {
    if (dynamic_cast<Engine::BoxCollider*>(c)) return std::make_shared<CollisionDetectorBox>(c);
    if (dynamic_cast<Engine::SphereCollider*>(c)) return std::make_shared<CollisionDetectorSphere>(c);
    return std::make_shared<CollisionDetector>(c);
}

void CollisionDetector::UpdateValues() {
    Engine::Collider* c = collider.Get();
    if (!c) return;
    const Engine::Bounds b = c->bounds();
    Min = b.min();
    Max = b.max();
    Center = (Min + Max) / 2.0f;
}

bool CollisionDetector::IsPointInside(Engine::Vector3 point) const {
    Engine::Collider* c = collider.Get();
    if (!c) return false;
    // Compares squared lengths, so 0.0001 means a distance of 0.01.
    return (c->ClosestPoint(point) - point).sqrMagnitude() < 0.0001f;
}

bool CollisionDetector::IsNear(float posx, float posy, float dist) const {
    if (!collider) return false;
    // Each line rejects one side. With Max.x at 2 and dist 0.5, a posx of 2.4 passes and 2.6
    // fails.
    if (posy - Max.y > dist) return false;
    if (Min.x - posx > dist) return false;
    if (posx - Max.x > dist) return false;
    if (Min.y - posy > dist) return false;
    return true;
}

bool CollisionDetectorBox::IsPointInside(Engine::Vector3 p) const {
    if (!collider) return false;
    return Min.x <= p.x && p.x <= Max.x && Min.y <= p.y && p.y <= Max.y;
}

CollisionDetectorSphere::CollisionDetectorSphere(Engine::Collider* c) : CollisionDetector(c) {
    Radius = (Max.x - Min.x) / 2.0f;
    RadiusSqr = Radius * Radius;
}

bool CollisionDetectorSphere::IsPointInside(Engine::Vector3 p) const {
    if (!collider) return false;
    // Unlike the box test, this one counts z, and it uses the Center from the last UpdateValues.
    return (Center - p).sqrMagnitude() <= RadiusSqr;
}

}  // namespace Code
