#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/Text.h"

namespace Engine {

class RectTransform;

// Base of the layout groups: places the children of its rectangle. Layouts are computed by
// LayoutRebuilder::ForceRebuildLayoutImmediate, and once a frame (late update) for every group
// that is not itself laid out by a parent group.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes this group asks of its own parent, per axis (0 horizontal, 1 vertical), as computed
    // by the last CalculateLayoutInput of that axis.
    float minSize(int axis) const { return totalMin_[axis]; }
    float preferredSize(int axis) const { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const { return totalFlexible_[axis]; }

    // Layout steps: inputs are computed children first, layouts are set parents first.
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    // Gives the object a RectTransform when it has a plain Transform.
    void OnCreate() override;
    void OnLateUpdate() override;

    RectTransform* rectTransform() const;
    // Active children that take part in the layout, in sibling order.
    std::vector<RectTransform*> RectChildren() const;
    float AlignmentOnAxis(int axis) const;
    // Where content of this size starts along an axis, after padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child at the top left, sets its size along the axis and puts its top-left edge
    // `position` from the group's top-left edge (downwards for the vertical axis).
    static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float position);
    void SetTotals(int axis, float min, float preferred, float flexible);

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// Shared by the horizontal and vertical groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in a grid of equal cells, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // at least 1

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    int Count() const { return constraintCount < 1 ? 1 : constraintCount; }
};

}  // namespace Engine
