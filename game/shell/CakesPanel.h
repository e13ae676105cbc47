#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "runtime/Delegate.h"

namespace Engine {
class CanvasGroup;
class Image;
class ParticleSystem;
}

namespace Code {

// The keys panel of the nine-chest box: one icon pops in per key held, one shrinks per key spent,
// and the rest shrink and the panel fades out when the box no longer needs it. Every tween
// targets the panel; Show and Hide first kill the running ones without completing them, so an
// older sequence can never reset the panel or call back late; destroying the panel kills them
// the same way. The icon count follows the icons on screen, not the inventory. Main thread only.
class CakesPanel : public Engine::Component {
public:
    CakesPanel() = default;
    CakesPanel(const CakesPanel& other) = default;

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    std::vector<Engine::Ref<Engine::Image>> cakesIcons;
    // One burst per icon position; may be shorter than the icons (those icons pop silently).
    std::vector<Engine::Ref<Engine::ParticleSystem>> cakesEffects;
    Engine::AnimationCurve cakeScaleUpCurve;
    float cakeScaleUpDuration = 0.3f;
    Engine::AnimationCurve cakeScaleDownCurve;
    float cakeScaleDownDuration = 0.3f;
    float cakesTimeOffset = 0.1f;
    Engine::AnimationCurve fadeInCurve;
    float fadeInDuration = 0.15f;
    Engine::AnimationCurve fadeOutCurve;
    float fadeOutDuration = 0.15f;

    void Show(System::Action<> callback);
    void Hide(System::Action<> callback);
    bool TrySpendCake();
    void Reset();
    int ActiveCakesCount() const { return activeCakesCount; }

protected:
    void OnDestroy() override;

private:
    void PlayIconEffect(int index);

    int activeCakesCount = 0;
};

}  // namespace Code
