/*
 * Maintains the shared list of graphics that pointer raycasts examine, along with each graphic's
 * own place in it. Enabling, disabling, destruction and SetRaycastTarget all go through List and
 * Unlist, which do nothing when the state already fits. The list holds raw pointers, so a graphic
 * has to leave it before its memory goes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {
std::vector<Graphic*>& Targets() {
    // Never destroyed: graphics freed during exit still leave it.
    static auto* targets = new std::vector<Graphic*>();
    return *targets;
}
}  // namespace

namespace Detail {
const std::vector<Graphic*>& RaycastTargets() { return Targets(); }
}  // namespace Detail

// targetIndex_ is not copied: with the original's index, unlisting the copy would remove the
// original's entry.
Graphic::Graphic(const Graphic& other)
    : Component(other), material(other.material), color_(other.color_), raycastTarget_(other.raycastTarget_) {}

Graphic::~Graphic() { Unlist(); }

void Graphic::OnCreate() {
    Component::OnCreate();
    gameObject()->UseTransform<RectTransform>();
}

void Graphic::OnEnable() {
    Component::OnEnable();
    if (raycastTarget_) List();
}

void Graphic::OnDisable() {
    Component::OnDisable();
    Unlist();
}

void Graphic::SetRaycastTarget(bool target) {
    raycastTarget_ = target;
    // On an inactive graphic only the flag changes; OnEnable lists it later.
    if (target && isActiveAndEnabled())
        List();
    else if (!target)
        Unlist();
}

void Graphic::List() {
    if (targetIndex_ >= 0) return;
    std::vector<Graphic*>& targets = Targets();
    targetIndex_ = static_cast<std::int32_t>(targets.size());
    targets.push_back(this);
}

void Graphic::Unlist() {
    if (targetIndex_ < 0) return;
    std::vector<Graphic*>& targets = Targets();
    Graphic* last = targets.back();
    // Fills the gap with the last entry, so removal takes constant time but changes the order.
    // Removing B from A, B, C, D gives A, D, C, and D's index becomes 1.
    targets[static_cast<std::size_t>(targetIndex_)] = last;
    last->targetIndex_ = targetIndex_;
    targets.pop_back();
    // Has to follow the index update above, since last may be this very graphic.
    targetIndex_ = -1;
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

}  // namespace Engine
