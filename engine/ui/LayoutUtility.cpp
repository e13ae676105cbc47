/*
 * Answers how large an element wants to be and whether its parent should lay it out. Sizes go
 * through Value, which looks at explicit settings before content. A layout group contributes the
 * totals of its last measuring step, so nested groups must be measured before their parents ask.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

enum class Kind { Min, Preferred, Flexible };

// The value a LayoutElement sets, or what the content asks for.
float Value(const RectTransform* rect, int axis, Kind kind) {
    if (!rect) return 0.0f;
    GameObject* go = rect->gameObject();
    for (LayoutElement* e : go->GetComponents<LayoutElement>()) {
        if (!e->isActiveAndEnabled()) continue;
        float v = kind == Kind::Min         ? (axis == 0 ? e->minWidth : e->minHeight)
                  : kind == Kind::Preferred ? (axis == 0 ? e->preferredWidth : e->preferredHeight)
                                            : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
        // The first enabled element with a set value decides, and zero counts as set. A negative
        // value passes on to the next element and finally to the content.
        if (v >= 0.0f) return v;
    }
    float best = 0.0f;
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        float v = kind == Kind::Min ? g->minSize(axis) : kind == Kind::Preferred ? g->preferredSize(axis) : g->flexibleSize(axis);
        best = std::max(best, v);
    }
    // Images and text only have a preferred size, so without a group or an explicit value their
    // minimum is 0 and they can be shrunk.
    if (kind == Kind::Preferred) {
        for (Image* image : go->GetComponents<Image>())
            if (image->isActiveAndEnabled() && image->sprite) best = std::max(best, image->NativeSize()[axis]);
        for (Text* text : go->GetComponents<Text>())
            if (text->isActiveAndEnabled())
                best = std::max(best, axis == 0 ? text->preferredWidth() : text->preferredHeight());
    }
    return best;
}

}  // namespace

bool LayoutUtility::TakesPart(const RectTransform* rect) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return false;
    for (LayoutElement* e : rect->gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return false;
    return true;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return Value(rect, axis, Kind::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // An explicit preferred size below the minimum is raised to it, which keeps the range between
    // the two from being negative.
    return std::max(Value(rect, axis, Kind::Min), Value(rect, axis, Kind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) { return Value(rect, axis, Kind::Flexible); }

}  // namespace Engine
