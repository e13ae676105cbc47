#pragma once

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace Engine {

// Alpha, interactivity and raycast blocking for a whole UI subtree. Groups multiply down the
// hierarchy until one ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha() const noexcept { return alpha_; }
    void SetAlpha(float alpha) noexcept { alpha_ = Mathf::Clamp01(alpha); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values of the groups on this object and above (enabled groups only).
    static float EffectiveAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

private:
    float alpha_ = 1.0f;
};

}  // namespace Engine
