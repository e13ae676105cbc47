#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"

namespace Modules::General::Math {

// Keeps a 2D box collider matched to a UI rectangle: its size is the rectangle's size and its
// offset the rectangle's centre, both in the rectangle's local space. The engine does not
// announce rectangle changes, so whoever resizes the rectangle calls
// OnRectTransformDimensionsChange. Main thread.
class Box2dColliderScaler : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> rootTransform;
    Engine::Ref<Engine::BoxCollider2D> rootCollider;

    // The authoring reset: fills the empty fields from this object's own rectangle and
    // collider, then sizes the collider.
    void Reset();
    // Sizes the collider when both fields are set; otherwise nothing.
    void OnRectTransformDimensionsChange();
};

}  // namespace Modules::General::Math
