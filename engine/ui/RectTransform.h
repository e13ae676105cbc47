#pragma once

#include <array>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

// The transform of a UI element: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent's size), a pivot (fraction of its own size), an anchored
// position (pivot relative to the anchor reference point) and a size delta (size beyond the
// anchors' span). The local position follows from these, so it stays right when the parent's
// rectangle changes. A RectTransform without a RectTransform parent measures against a zero
// parent rectangle (its size is its size delta).
//
// Create one with GameObject::CreateWith<RectTransform>(name, parent).
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other) = default;
    std::unique_ptr<Component> Clone() const override;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value) { anchorMin_ = value; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value) { anchorMax_ = value; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value) { pivot_ = value; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 value) { anchoredPosition_ = value; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value) { sizeDelta_ = value; }
    // The lower-left corner relative to the lower-left anchor, and the upper-right one to the
    // upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space (origin at the pivot).
    Rect rect() const;
    // Sets the size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Puts the rectangle against one edge of the parent, `inset` from it, with this size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;

private:
    // The parent's rectangle, zero when the parent is not a RectTransform.
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    float z_ = 0.0f;
};

}  // namespace Engine
