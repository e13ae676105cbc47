/*
 * Measures and places the children of a rectangle as a row, a column or a grid. Each axis has a
 * measuring step, which stores its totals through SetTotals, and a placing step. Rows and columns
 * read those totals back when placing, so measuring an axis must come before placing on it. The
 * grid instead works out its cells again from the rectangle. Both steps go through RectChildren,
 * so they must see the same children for the sizes to agree. All placing ends in
 * SetChildAlongAxis, which pins a child to the top left.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::OnCreate() {
    Component::OnCreate();
    gameObject()->UseTransform<RectTransform>();
}

// Only the direct parent is checked. A child that ignores its parent's layout can still leave the
// work to it, because a rebuild walks the whole active subtree and not just the children that take
// part.
void LayoutGroup::OnLateUpdate() {
    Component::OnLateUpdate();
    // A group laid out by a parent group is rebuilt with it.
    Transform* p = transform()->parent();
    if (p)
        for (LayoutGroup* g : p->gameObject()->GetComponents<LayoutGroup>())
            if (g->isActiveAndEnabled()) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

// Children with a plain Transform are skipped, as they have no size to lay out. The list is built
// anew on each call.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* rt = dynamic_cast<RectTransform*>(t->GetChild(i)))
            if (LayoutUtility::TakesPart(rt)) out.push_back(rt);
    return out;
}

// Gives 0, 0.5 or 1 for start, middle or end. It relies on the anchors being numbered three to a
// row from the top left: value 5 gives 1 horizontally (5 % 3 = 2) and 0.5 vertically (5 / 3 = 1).
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0.0f;
    // With a width of 300, padding 10 left and 20 right, and centred content of 200, the surplus
    // is 70 and the start is 10 + 35 = 45. Content that is too large makes the surplus negative,
    // so centred content sticks out on both sides.
    float surplus = available - (requiredSpaceWithoutPadding + pad);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    if (!child) return;
    // With both anchors on one point the parent's size drops out, so the size delta is the child's
    // actual size.
    child->SetAnchorMin(Vector2::up);
    child->SetAnchorMax(Vector2::up);
    Vector2 sd = child->sizeDelta();
    sd[axis] = size;
    child->SetSizeDelta(sd);
    // The size has to be stored first, because this overload reads it back to find the pivot.
    SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    if (!child) return;
    child->SetAnchorMin(Vector2::up);
    child->SetAnchorMax(Vector2::up);
    float size = child->sizeDelta()[axis];
    Vector2 p = child->anchoredPosition();
    // The anchored position locates the pivot, and y grows upwards while `position` counts
    // downwards. For position 10, size 40 and pivot 0.25, x is 10 + 10 = 20 and y is -10 - 30 =
    // -40.
    p[axis] = axis == 0 ? position + size * child->pivot()[axis] : -position - size * (1.0f - child->pivot()[axis]);
    child->SetAnchoredPosition(p);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Horizontal and vertical groups.

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so its cell can't shrink below it. Only forced expansion can make the cell larger.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Gives children without a flexible size one share each, while a larger share is kept.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    // True when the axis runs across the stacking direction: the width of a column or the height
    // of a row. Sizes then overlap instead of adding up.
    bool alongOther = isVertical ^ (axis == 1);
    auto children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOther) {
            // Across the stack the group needs room for its largest child only, plus the padding.
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, including the last. Three children of 50 with
    // spacing 10 and padding 20 give 20 + 180 - 10 = 190. An empty group keeps just its padding.
    if (!alongOther && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOther = isVertical ^ (axis == 1);
    auto children = RectChildren();
    if (alongOther) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // A flexible child fills the inner space, another stops at its preferred size. With
            // size 200, padding 20, minimum 50 and preferred 120, that is 180 or 120.
            float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its cell: a child of 100 in a
                // cell of 180, centred, moves by 40.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float multiplier = 0.0f;
    // Space beyond the preferred total goes to the flexible children by share, or, when there are
    // none, shifts the whole block by the alignment. With 100 left over and shares adding up to 2,
    // each share is worth 50. The padding is taken off the preferred size because GetStartOffset
    // adds it again.
    float surplus = size - preferredSize(axis);
    if (surplus > 0.0f) {
        if (flexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, preferredSize(axis) - pad);
        else if (flexibleSize(axis) > 0.0f)
            multiplier = surplus / flexibleSize(axis);
    }
    float lerp = 0.0f;
    // Between the minimum and preferred totals, children grow in step: a size of 150 between 100
    // and 200 puts each one halfway. Equal totals are left out to avoid dividing by zero.
    if (minSize(axis) != preferredSize(axis))
        lerp = Mathf::Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        // The two extra terms don't compete: the flexible part is zero until the group exceeds its
        // preferred size, and by then each child has its full preferred size.
        float childSize = min + (preferred - min) * lerp + flexible * multiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell and not by the child's own size, so uncontrolled children keep to
        // their cells.
        pos += childSize + spacing;
    }
}

// Grid.

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    int n = static_cast<int>(RectChildren().size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = Count();
    } else if (constraint == Constraint::FixedRowCount) {
        // Integer division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        minColumns = preferredColumns = (n + Count() - 1) / Count();
    } else {
        // A flexible grid can shrink to one column but prefers to be about square: 10 children ask
        // for 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding.horizontal());
    SetTotals(0, pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
              pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, 0.0f);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(RectChildren().size());
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = (n + Count() - 1) / Count();
    } else if (constraint == Constraint::FixedRowCount) {
        rows = Count();
    } else {
        // The number of rows depends on the final width, so horizontal placing must be finished
        // before this runs.
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0.0f;
        // The last column has no spacing after it, so one spacing is added to the width: 430 fits
        // (430 + 10) / 110 = 4 columns of 100 with spacing 10. The 0.001 keeps rounding from
        // losing a column that just fits.
        int columns = std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                              (cellSize.x + spacing.x))));
        rows = (n + columns - 1) / columns;
    }
    float pad = static_cast<float>(padding.vertical());
    float h = pad + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetTotals(1, h, h, 0.0f);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Only sizes are set here, for both axes, so that groups inside the cells can measure against
    // their width. Positions wait for SetLayoutVertical, when the height is known too.
    for (RectTransform* child : RectChildren()) {
        child->SetAnchorMin(Vector2::up);
        child->SetAnchorMax(Vector2::up);
        child->SetSizeDelta(cellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = RectChildren();
    int n = static_cast<int>(children.size());
    float width = rt->rect().width, height = rt->rect().height;
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = Count();
        if (n > cellsX) cellsY = (n + cellsX - 1) / cellsX;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = Count();
        if (n > cellsY) cellsX = (n + cellsY - 1) / cellsY;
    } else {
        // Cells that take up no room along an axis would divide by zero or give a negative count,
        // so a very large count is used.
        cellsX = cellSize.x + spacing.x <= 0.0f
                     ? 1 << 20
                     : std::max(1, static_cast<int>(std::floor((width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0.0f
                     ? 1 << 20
                     : std::max(1, static_cast<int>(std::floor((height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
    }
    // Splits the corner into right (1) and lower (1) flags, which depends on the order of the
    // Corner enumerators: LowerLeft is 2, giving 0 and 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    // Keeps the upper bound of std::clamp at 1 or more when there are no children.
    int clampN = std::max(n, 1);
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts the cells in use, so that alignment works on the visible block: 5 children in a
        // grid 10 columns wide take 5 columns and 1 row.
        actualX = std::clamp(cellsX, 1, clampN);
        actualY = std::clamp(cellsY, 1, (n + perMainAxis - 1) / perMainAxis > 0 ? (n + perMainAxis - 1) / perMainAxis : 1);
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, clampN);
        actualX = std::clamp(cellsX, 1, (n + perMainAxis - 1) / perMainAxis > 0 ? (n + perMainAxis - 1) / perMainAxis : 1);
    }
    Vector2 required(static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index within the used cells: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

}  // namespace Engine
