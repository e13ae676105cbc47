/*
 * Registers a collider with PhysicsWorld on enable and takes it out on disable or destruction.
 * Queries on a single collider build WorldShape() afresh, so they do not depend on the world
 * having been synced.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

// proxy_ is not copied and stays -1: the slot in the world belongs to the source, and sharing it
// would let the copy's removal drop the wrong entry.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
    if (proxy_ >= 0) Detail::PhysicsWorld::Instance().Remove(this);
}

void Collider::OnEnable() {
    Component::OnEnable();
    Detail::PhysicsWorld::Instance().Add(this);
}

void Collider::OnDisable() {
    Component::OnDisable();
    Detail::PhysicsWorld::Instance().Remove(this);
}

void Collider::ShapeChanged() {
    // A collider outside the world has no cached shape there to mark.
    if (proxy_ >= 0) Detail::PhysicsWorld::Instance().MarkShapeChanged(this);
}

Bounds Collider::bounds() const {
    if (!transform()) return {};
    return WorldShape().Aabb();
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    if (!transform()) return position;
    return WorldShape().ClosestPoint(position);
}

Vector3 Collider::ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!transform() || !IsAlive()) return false;
    float distance = 0.0f;
    Vector3 normal;
    if (!WorldShape().Raycast(ray, maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    // The hit stores a non-const reference although this query is const, hence the cast.
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return true;
}

}  // namespace Engine
