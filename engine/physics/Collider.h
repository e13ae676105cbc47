#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace Engine {

namespace Detail {
class PhysicsWorld;
}

// A volume that ray casts and overlap queries find. Its world shape follows the object's
// transform (position, rotation and scale); its tag and layer are its object's. Only enabled
// colliders on active objects take part; destroyed ones never do.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const noexcept { return isTrigger_; }
    void SetIsTrigger(bool trigger) noexcept { isTrigger_ = trigger; }

    // The world axis-aligned box around the volume.
    Bounds bounds() const;
    // The nearest point of the volume to `position` (the position itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;
    Vector3 ClosestPointOnBounds(Vector3 position) const;
    // This collider alone, whatever its layer or trigger flag.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The volume in world space, from the current transform.
    virtual Detail::Shape WorldShape() const = 0;

protected:
    Collider() = default;
    Collider(const Collider& other);

    void OnEnable() override;
    void OnDisable() override;
    // Setters of the shape's values call this so queries pick up the change.
    void ShapeChanged();

private:
    friend class Detail::PhysicsWorld;

    int proxy_ = -1;
    bool isTrigger_ = false;
};

// An oriented box: `center` and `size` in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 center() const noexcept { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const noexcept { return size_; }
    void SetSize(Vector3 size);

    Detail::Shape WorldShape() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vector3 center() const noexcept { return center_; }
    void SetCenter(Vector3 center);
    float radius() const noexcept { return radius_; }
    void SetRadius(float radius);

    Detail::Shape WorldShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

// A capsule along a local axis (direction 0 = x, 1 = y, 2 = z): `height` is the total length
// including both round ends, never less than twice the radius.
class CapsuleCollider : public Collider {
public:
    Vector3 center() const noexcept { return center_; }
    void SetCenter(Vector3 center);
    float radius() const noexcept { return radius_; }
    void SetRadius(float radius);
    float height() const noexcept { return height_; }
    void SetHeight(float height);
    int direction() const noexcept { return direction_; }
    // A direction outside 0..2 is refused with an error.
    void SetDirection(int direction);

    Detail::Shape WorldShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Engine
