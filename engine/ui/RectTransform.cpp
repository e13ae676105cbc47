/*
 * Derives a rectangle and its local position from anchors, pivot, anchored position and size
 * delta. Nothing is cached: each query climbs through the RectTransform parents, so a change above
 * shows at once. The setters turn a wanted position, size or edge back into the stored values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace Engine {

std::unique_ptr<Component> RectTransform::Clone() const { return std::make_unique<RectTransform>(*this); }

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect();
}

Rect RectTransform::rect() const {
    Rect parentRect = ParentRect();
    Vector2 parentSize(parentRect.width, parentRect.height);
    // The anchors' span plus the delta: in a parent 400 wide, anchors at 0.25 and 0.75 with a
    // delta of -20 give 200 - 20 = 180.
    Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 parentSize(parentRect.width, parentRect.height);
    // The reference point lies between the anchors at the pivot's fraction, so it is the anchor
    // itself when both coincide.
    Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return Vector2(parentRect.x, parentRect.y) + parentSize * anchor;
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorReference(ParentRect()) + anchoredPosition_;
    return Vector3(p.x, p.y, z_);
}

// Reverses localPosition, so the result depends on the parent's rectangle at the time of the call.
void RectTransform::SetLocalPosition(Vector3 position) {
    Vector2 reference = AnchorReference(ParentRect());
    anchoredPosition_ = Vector2(position.x, position.y) - reference;
    z_ = position.z;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2::one - pivot_); }

void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    // Moves the lower-left corner and leaves the upper-right one in place. Moving it by 10 with
    // pivot 0.5 shrinks the size by 10 and shifts the pivot by 5.
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2::one - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parentRect = ParentRect();
    int i = axis == Axis::Horizontal ? 0 : 1;
    float parentSize = i == 0 ? parentRect.width : parentRect.height;
    // Solves the size formula in rect() for the delta, so stretched anchors stay as they are.
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // From the top or right edge the offset points inwards and is negative: inset 10, size 40 and
    // pivot 0.5 give -30, against 30 from the left or bottom.
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

}  // namespace Engine
