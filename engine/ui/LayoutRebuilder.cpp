/*
 * Lays out a subtree in one run over a list of its active transforms. Each axis is measured from
 * the end of the list and then placed from the front. The horizontal axis is finished before the
 * vertical one starts, so heights can depend on final widths. The size fitter's step is here too
 * and uses the values just measured.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Lists a parent before its children, so the reversed list has children first. An inactive object
// drops its whole subtree.
void Collect(Transform* t, std::vector<Transform*>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}
}  // namespace

void ContentSizeFitter::SetLayout(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<Transform*> all;
    Collect(root, all);
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            for (LayoutGroup* g : (*it)->gameObject()->GetComponents<LayoutGroup>())
                if (g->isActiveAndEnabled()) {
                    if (axis == 0)
                        g->CalculateLayoutInputHorizontal();
                    else
                        g->CalculateLayoutInputVertical();
                }
        for (Transform* t : all) {
            // Fitters go first because the groups on the same object place children within the
            // size set here.
            for (ContentSizeFitter* f : t->gameObject()->GetComponents<ContentSizeFitter>())
                if (f->isActiveAndEnabled()) f->SetLayout(axis);
            for (LayoutGroup* g : t->gameObject()->GetComponents<LayoutGroup>())
                if (g->isActiveAndEnabled()) {
                    if (axis == 0)
                        g->SetLayoutHorizontal();
                    else
                        g->SetLayoutVertical();
                }
        }
    }
}

}  // namespace Engine
