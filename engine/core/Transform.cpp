/*
 * Keeps each object's local position, rotation and scale together with its place in the parent and
 * child tree, and derives world values by walking up the parent pointers on demand. World setters
 * convert back to local values and go through the local setters, which take a new stamp from one
 * shared counter so that pose caches can tell when something moved. Reparenting unlinks, changes
 * scene if needed, links again, restores the world pose if asked, then runs the parent hook and
 * refreshes activation. Sibling order lives in the parent's child list, or in the scene's root
 * list for top-level objects.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "runtime/Exceptions.h"

namespace Engine {

namespace {
// Starts at 0 and is incremented before use, so the first stamp is 1 and a cache that stores 0
// counts as older than any transform.
std::uint64_t lastStamp = 0;
}  // namespace

Transform::Transform() { MarkChanged(); }

// The parent pointer and child list keep their default empty values, so a copy starts unlinked. It
// takes a stamp of its own rather than the source's.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    MarkChanged();
}

Transform::~Transform() = default;

// A copy supplied by the base class wins. The fallback builds a plain Transform, which carries no
// fields of a derived type.
std::unique_ptr<Component> Transform::Clone() const {
    if (auto copy = Component::Clone()) return copy;
    return std::make_unique<Transform>(*this);
}

void Transform::MarkChanged() noexcept { changeStamp_ = ++lastStamp; }

std::uint64_t Transform::lastChangeStamp() noexcept { return lastStamp; }

// Ancestors count because moving a parent moves this transform without touching its own stamp. If
// a cache stored 40 and the parent then took 41, the child's ChangedSince(40) is true.
bool Transform::ChangedSince(std::uint64_t stamp) const noexcept {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->changeStamp_ > stamp) return true;
    return false;
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkChanged();
}

// A negative index or one past the end appends; otherwise the entry goes in front of the one now
// at that index. A top-level object is listed by its GameObject in the scene's roots, and one
// without a scene is listed nowhere.
void Transform::Link(Transform* parent, int index) {
    parent_ = parent;
    std::vector<Transform*>* siblings = nullptr;
    std::vector<GameObject*>* roots = nullptr;
    if (parent)
        siblings = &parent->children_;
    else if (gameObject() && gameObject()->scene_)
        roots = &gameObject()->scene_->roots;
    if (siblings) {
        auto at = index < 0 || index > static_cast<int>(siblings->size()) ? siblings->end() : siblings->begin() + index;
        siblings->insert(at, this);
    } else if (roots) {
        auto at = index < 0 || index > static_cast<int>(roots->size()) ? roots->end() : roots->begin() + index;
        roots->insert(at, gameObject());
    }
}

// Relies on parent_ and scene_ still naming the old place, so callers that need the old parent
// save it first.
void Transform::Unlink() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (gameObject() && gameObject()->scene_) {
        std::erase(gameObject()->scene_->roots, gameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject* go = gameObject();
    if (!go || go->destroying_) return;
    if (parent && (!parent->IsAlive() || parent->gameObject()->destroying_)) {
        Debug::LogError("Cannot parent '" + go->name() + "' to a destroyed object.");
        return;
    }
    // A cycle would keep the loops that follow parent_ to the top, such as root(), from ending.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Debug::LogError("Cannot parent '" + go->name() + "' to '" + parent->gameObject()->name() +
                        "', which is part of its own hierarchy.");
        return;
    }
    // Read before unlinking, since these values are computed through the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    // Must come before the scene change: for a top-level object, Unlink looks in the roots of the
    // scene that scene_ names, and after the move that would be the wrong list.
    Unlink();
    if (parent && parent->gameObject()->scene_ != go->scene_)
        World::Instance().MoveToScene(go, parent->gameObject()->scene_);
    Link(parent);
    // Needed even when the local values stay as they are, because a new parent alone changes the
    // world pose.
    MarkChanged();

    if (worldPositionStays) {
        if (parent) {
            SetLocalPosition(parent->InverseTransformPoint(worldPosition));
            SetLocalRotation(Quaternion::Inverse(parent->rotation()) * worldRotation);
            Vector3 parentScale = parent->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent scale
            // has no inverse, so that axis becomes 0 instead of infinity or NaN.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                           divide(worldScale.z, parentScale.z)});
        } else {
            SetLocalPosition(worldPosition);
            SetLocalRotation(worldRotation);
            SetLocalScale(worldScale);
        }
    }
    // Runs before activation is refreshed, so values recomputed here are ready when OnEnable hooks
    // run.
    World::Guard([this] { OnParentChanged(); });
    World::Instance().RefreshActive(go);
}

Transform* Transform::root() const noexcept {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw System::ArgumentOutOfRangeException("index", std::to_string(index), "Transform child out of bounds.");
    return children_[static_cast<std::size_t>(index)];
}

// A top-level object missing from its scene's roots, or one without a scene, reports 0.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    GameObject* go = gameObject();
    if (!go || !go->scene_) return 0;
    auto& roots = go->scene_->roots;
    auto it = std::find(roots.begin(), roots.end(), go);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

// The index counts positions after removal: in A B C D, moving A to 2 first leaves B C D, then
// gives B C A D. Negative values are clamped to 0 because Link would take them as a request to
// append. No stamp is taken, as order does not affect the pose.
void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go || go->destroying_) return;
    Transform* parent = parent_;
    Unlink();
    Link(parent, std::max(index, 0));
}

void Transform::SetAsLastSibling() {
    GameObject* go = gameObject();
    if (!go || go->destroying_) return;
    Transform* parent = parent_;
    Unlink();
    Link(parent);
}

// Takes one name at a time and descends into the first child that matches, without trying a later
// sibling of the same name if the rest of the path fails. Empty parts are skipped, so
// "/Panel//Button" equals "Panel/Button". A path with no names in it gives null, not this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const noexcept {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // Works on a copy because each SetParent erases the child from children_.
    std::vector<Transform*> children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
}

// Uses the virtual local accessors, so a derived type that computes its local values gets matching
// world values.
Vector3 Transform::position() const {
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies axis by axis and ignores rotation: 2 under 3 under 0.5 gives 3.
Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale();
    for (const Transform* t = parent_; t; t = t->parent_) scale = Vector3::Scale(scale, t->localScale());
    return scale;
}

// Recurses to the root on every call with nothing cached, so the cost grows with depth.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition(), localRotation(), localScale());
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }

Vector3 Transform::TransformDirection(Vector3 direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const { return localToWorldMatrix().MultiplyVector(vector); }

Vector3 Transform::InverseTransformVector(Vector3 vector) const { return worldToLocalMatrix().MultiplyVector(vector); }

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // Too short a vector has no usable direction, so the rotation is kept. Comparing squares
    // avoids a square root.
    if (direction.sqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Local movement follows the rotation but not the scale, so (0, 0, 1) moves one world unit along
// the forward axis even on an enlarged object.
void Transform::Translate(Vector3 translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Translate(Vector3 translation, const Transform* relativeTo) {
    if (relativeTo)
        SetPosition(position() + relativeTo->TransformDirection(translation));
    else
        SetPosition(position() + translation);
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation() * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation() * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

// Swings the offset from the point, then turns the object by the same amount. With the point at
// (1, 0, 0) and the object at (3, 0, 0), a half turn about y flips the offset 2 to -2 and lands at
// (-1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion turn = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

}  // namespace Engine
