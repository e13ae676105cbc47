#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {

float MaxAbs(float a, float b) { return Mathf::Max(std::fabs(a), std::fabs(b)); }

}  // namespace

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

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
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return true;
}

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

Detail::Shape BoxCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    return Detail::Shape::Box(t->TransformPoint(center_), t->rotation(), Vector3::Scale(size_, scale) * 0.5f);
}

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Detail::Shape SphereCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    return Detail::Shape::Sphere(t->TransformPoint(center_), radius_ * MaxAbs(MaxAbs(s.x, s.y), s.z));
}

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Debug::LogError("A capsule's direction is 0 (x), 1 (y) or 2 (z), not " + std::to_string(direction));
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

Detail::Shape CapsuleCollider::WorldShape() const {
    const Transform* t = transform();
    Vector3 s = t->lossyScale();
    float along = std::fabs(s[direction_]);
    float across = MaxAbs(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    float radius = std::fabs(radius_) * across;
    float half = Mathf::Max(std::fabs(height_) * along * 0.5f, radius);
    Vector3 axis;
    axis[direction_] = 1.0f;
    Vector3 worldAxis = t->rotation() * axis;
    Vector3 c = t->TransformPoint(center_);
    float segment = half - radius;
    return Detail::Shape::Capsule(c - worldAxis * segment, c + worldAxis * segment, radius);
}

}  // namespace Engine
