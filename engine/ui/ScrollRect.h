#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class RectTransform;

// Scrolls a content rectangle inside a viewport (its own rectangle when none is set) by
// dragging. Normalized positions are 0 with the content's left (bottom) edge at the view's, 1
// with its right (top) edge at the view's. Clamped and elastic movement keep the content
// inside those limits. Overrides of the drag handlers call the base first.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    Vector2 velocity() const noexcept { return Vector2::zero; }
    void StopMovement() {}
    bool isDragging() const noexcept { return dragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    // Gives the object a RectTransform when it has a plain Transform.
    void OnCreate() override;

private:
    RectTransform* ViewRect() const;
    // Content and view rectangles in the view's local space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value, bool notify);
    void MoveContent(Vector2 anchoredPosition);
    void Clamp();

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
};

}  // namespace Engine
