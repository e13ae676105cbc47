#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of an object, and its place in the hierarchy. Every GameObject
// has exactly one; RectTransform derives from it.
class Transform : public Component {
public:
    Transform();
    // Copies the local position, rotation and scale only (not the place in a hierarchy).
    Transform(const Transform& other);
    ~Transform() override;

    std::unique_ptr<Component> Clone() const override;

    // Hierarchy. Children are kept in sibling order.
    Transform* parent() const noexcept { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept; else the local
    // ones. A parent inside this transform's own subtree is refused with an error.
    virtual void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const noexcept;
    int childCount() const noexcept { return static_cast<int>(children_.size()); }
    // Throws ArgumentOutOfRangeException for a bad index.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of names ("Panel/Button"), inactive ones included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const noexcept;
    // Unparents every child, keeping their world transforms.
    void DetachChildren();

    // Local values, relative to the parent.
    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 position);
    virtual Quaternion localRotation() const { return localRotation_; }
    virtual void SetLocalRotation(Quaternion rotation);
    virtual Vector3 localScale() const { return localScale_; }
    virtual void SetLocalScale(Vector3 scale);
    Vector3 localEulerAngles() const { return localRotation().eulerAngles(); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale, as the product of the local scales up the hierarchy.
    Vector3 lossyScale() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Rotation only.
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;
    // Rotation and scale.
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }
    void SetRight(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::right, direction)); }
    void SetUp(Vector3 direction) { SetRotation(Quaternion::FromToRotation(Vector3::up, direction)); }

    // Turns the forward axis towards the target.
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up);
    // Moves by `translation`, given in local axes (Self) or world axes.
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Translate(Vector3 translation, const Transform* relativeTo);
    // Rotates by Euler angles (z, then x, then y) about local (Self) or world axes.
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate(Vector3(x, y, z), relativeTo); }
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);

    // Moved tracking, for caches of world poses (the physics queries). Each change of a
    // transform's local position, rotation or scale through the setters above, or of its
    // parent, takes a new stamp from one counter shared by every transform; a new transform
    // starts with one. A kind that derives its local values from more than these
    // (RectTransform) can move without a new stamp. Main thread only.
    // The newest stamp handed out.
    static std::uint64_t lastChangeStamp() noexcept;
    // Whether this transform or one of its ancestors took a stamp newer than `stamp`.
    bool ChangedSince(std::uint64_t stamp) const noexcept;

protected:
    // Called after the parent changed (RectTransform recomputes its layout values here).
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class Object;
    friend class SceneManager;

    // Links without touching world values, scenes or activation.
    void Link(Transform* parent, int index = -1);
    void Unlink();
    void MarkChanged() noexcept;

    Vector3 localPosition_;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changeStamp_ = 0;
};

}  // namespace Engine
