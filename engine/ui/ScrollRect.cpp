/*
 * Moves a content rectangle behind a view rectangle, measuring both in the view's local space so
 * their edges compare directly. A drag stores the pointer and content positions at its start;
 * later drag events place the content from those two through MoveContent, which applies the limits
 * and tells the listeners. The normalized getters and setters convert between the content's offset
 * and a fraction of the hidden length.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void ScrollRect::OnCreate() {
    Component::OnCreate();
    gameObject()->UseTransform<RectTransform>();
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    viewBounds = view->rect();
    auto corners = c->GetWorldCorners();
    // The box starts inverted so the first corner sets both ends. Taking the corners through world
    // space covers content scaled or rotated relative to the view.
    Vector2 mn(Mathf::Infinity, Mathf::Infinity), mx(-Mathf::Infinity, -Mathf::Infinity);
    for (const Vector3& w : corners) {
        Vector3 l = view->InverseTransformPoint(w);
        mn = Vector2::Min(mn, Vector2(l.x, l.y));
        mx = Vector2::Max(mx, Vector2(l.x, l.y));
    }
    contentBounds = Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
    return true;
}

float ScrollRect::NormalizedOn(int axis) const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return 0.0f;
    float cMin = axis == 0 ? cb.xMin() : cb.yMin();
    float vMin = axis == 0 ? vb.xMin() : vb.yMin();
    float hidden = (axis == 0 ? cb.width : cb.height) - (axis == 0 ? vb.width : vb.height);
    // Content that fits leaves no hidden length to divide by, so the answer is just 0 or 1, with
    // 0.001 of slack for rounding.
    if (hidden <= 0.0f) return vMin > cMin + 0.001f ? 1.0f : 0.0f;
    // Content 300 wide, its left edge 50 left of a view 100 wide, hides 200: 50 / 200 = 0.25.
    return (vMin - cMin) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value, bool notify) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    float hidden = (axis == 0 ? cb.width : cb.height) - (axis == 0 ? vb.width : vb.height);
    float cMin = axis == 0 ? cb.xMin() : cb.yMin();
    float vMin = axis == 0 ? vb.xMin() : vb.yMin();
    // Inverse of NormalizedOn: with 200 hidden, 0.25 puts the content's edge 50 before the view's.
    // The value is not limited here, so 1.5 scrolls past the end.
    float targetMin = vMin - value * hidden;
    float offset = targetMin - cMin;
    if (std::fabs(offset) < 1e-6f) return;
    RectTransform* c = content.Get();
    Vector2 p = c->anchoredPosition();
    p[axis] += offset;
    c->SetAnchoredPosition(p);
    if (notify) onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const { return Vector2(NormalizedOn(0), NormalizedOn(1)); }
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    // Both axes move silently so that listeners get one event with the final position, sent even
    // when nothing moved.
    SetNormalizedOn(0, value.x, false);
    SetNormalizedOn(1, value.y, false);
    onValueChanged.Invoke(normalizedPosition());
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value, true); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value, true); }

void ScrollRect::Clamp() {
    if (movementType == MovementType::Unrestricted) return;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = (axis == 0 ? cb.width : cb.height) - (axis == 0 ? vb.width : vb.height);
        float n = NormalizedOn(axis);
        // Silent because MoveContent sends one event after clamping. Elastic gets the same hard
        // limit as Clamped.
        if (hidden > 0.0f && (n < 0.0f || n > 1.0f)) SetNormalizedOn(axis, Mathf::Clamp01(n), false);
        if (hidden <= 0.0f) {
            // Content smaller than the view rests at its start.
            float cMin = axis == 0 ? cb.xMin() : cb.yMin();
            float vMin = axis == 0 ? vb.xMin() : vb.yMin();
            if (std::fabs(cMin - vMin) > 1e-4f) {
                RectTransform* c = content.Get();
                Vector2 p = c->anchoredPosition();
                p[axis] += vMin - cMin;
                c->SetAnchoredPosition(p);
            }
        }
    }
}

void ScrollRect::MoveContent(Vector2 anchoredPosition) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 before = normalizedPosition();
    Vector2 p = c->anchoredPosition();
    if (horizontal) p.x = anchoredPosition.x;
    if (vertical) p.y = anchoredPosition.y;
    c->SetAnchoredPosition(p);
    Clamp();
    Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.Invoke(after);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    dragging_ = true;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, pointerStart_);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, local)) return;
    // Measured from the drag's start, not the previous event: a pointer going from 10 to 35 moves
    // content from 0 to 25. Distance lost to clamping therefore never builds up as drift.
    MoveContent(contentStart_ + (local - pointerStart_));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    dragging_ = false;
}

}  // namespace Engine
