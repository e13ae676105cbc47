/*
 * Combines the canvas groups on an object and its ancestors into one alpha and two yes-or-no
 * answers. All three queries share one upward walk, which ends at the root, at an object with a
 * group that ignores its parents, or when the callback returns false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
template <class F>
void ForGroups(const GameObject* go, F&& f) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        const GameObject* owner = t->gameObject();
        for (std::size_t i = 0; i < owner->componentCount(); ++i) {
            auto* g = dynamic_cast<CanvasGroup*>(owner->GetComponentAtIndex(i));
            if (!g || !g->enabled()) continue;
            if (!f(*g)) return;
            // Noted rather than acted on, so that further groups on the same object still count.
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    ForGroups(go, [&](const CanvasGroup& g) {
        // A group at 0.5 under a parent group at 0.5 gives 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        // Overwriting is enough: the first false ends the walk and becomes the answer.
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace Engine
