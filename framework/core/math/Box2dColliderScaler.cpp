/*
 * Copies a UI rectangle's size and centre onto a box collider; Reset fills missing references from
 * its own object and then runs the same copy.
 */
#include "framework/core/math/Box2dColliderScaler.h"

namespace Modules::General::Math {

void Box2dColliderScaler::Reset() {
    // The cast gives null when the transform is not a RectTransform.
    if (!rootTransform)
        rootTransform = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    if (!rootCollider)
        rootCollider = Engine::Ref<Engine::BoxCollider2D>(GetComponent<Engine::BoxCollider2D>());
    OnRectTransformDimensionsChange();
}

void Box2dColliderScaler::OnRectTransformDimensionsChange() {
    if (!rootTransform || !rootCollider) return;
    const Engine::Rect rect = rootTransform->rect();
    rootCollider->SetSize(rect.size());
    rootCollider->SetOffset(rect.center());
}

}  // namespace Modules::General::Math
