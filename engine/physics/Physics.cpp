/*
 * Forwards static scene queries to the single PhysicsWorld. Ray casts and overlaps go through
 * Synced(), which brings the world up to date, and carry a filter made from the layer mask and the
 * trigger setting. ClosestPoint leaves the world out and asks the collider directly. The two
 * global switches are atomics that a player reset turns back on.
 */
#include "engine/physics/Physics.h"

#include <atomic>

#include "engine/core/Player.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

std::atomic<bool> hitTriggers{true};
std::atomic<bool> autoSync{true};

// Initialising this constant is what registers the reset callback, once; its value carries no
// information.
const bool resetHooked = [] {
    Player::AddResetCallback([] {
        hitTriggers = true;
        autoSync = true;
    });
    return true;
}();

Detail::PhysicsWorld& Synced() {
    (void)resetHooked;
    Detail::PhysicsWorld& world = Detail::PhysicsWorld::Instance();
    // Sync is called even with automatic syncing off, because added, removed and reshaped
    // colliders must still reach the tree. The flag only decides whether transforms are checked
    // for movement.
    world.Sync(autoSync.load(std::memory_order_relaxed));
    return world;
}

Detail::PhysicsWorld::Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers) {
    // An explicit Collide overrides the global switch, which counts only for UseGlobal; any other
    // value leaves triggers out.
    bool hit = triggers == QueryTriggerInteraction::Collide ||
               (triggers == QueryTriggerInteraction::UseGlobal && hitTriggers.load(std::memory_order_relaxed));
    return {layerMask, hit};
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Synced().RaycastClosest(ray, maxDistance, MakeFilter(layerMask, triggers), hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Synced().RaycastAll(ray, maxDistance, MakeFilter(layerMask, triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
    Detail::Shape box = Detail::Shape::Box(center, orientation.normalized(), halfExtents);
    // The axis-aligned box narrows the candidates in the tree, then the callback tests each
    // remaining shape against the oriented box.
    return Synced().Overlap(box.Aabb(), MakeFilter(layerMask, triggers),
                            [&box](const Detail::Shape& shape) { return shape.OverlapsBox(box); });
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // The negated comparison refuses NaN as well as negative values, while a radius of 0 is still
    // accepted.
    if (!(radius >= 0.0f)) return {};
    // Bounds takes a full size, so a radius of 1.5 needs a cube with sides of 3.
    Bounds box(position, Vector3::one * (2.0f * radius));
    return Synced().Overlap(box, MakeFilter(layerMask, triggers), [&](const Detail::Shape& shape) {
        return shape.OverlapsSphere(position, radius);
    });
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Gathers the full result before looking at whether it is empty, so it costs as much as
    // OverlapSphere. A negative or NaN radius gives false.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider* collider) {
    if (!collider || !collider->IsAlive()) return point;
    return collider->ClosestPoint(point);
}

bool Physics::queriesHitTriggers() noexcept { return hitTriggers.load(std::memory_order_relaxed); }
void Physics::SetQueriesHitTriggers(bool hit) noexcept { hitTriggers = hit; }
bool Physics::autoSyncTransforms() noexcept { return autoSync.load(std::memory_order_relaxed); }
void Physics::SetAutoSyncTransforms(bool sync) noexcept { autoSync = sync; }
// Passes true whatever autoSync says, so moved colliders are picked up even with automatic syncing
// off.
void Physics::SyncTransforms() { Detail::PhysicsWorld::Instance().Sync(true); }

}  // namespace Engine
