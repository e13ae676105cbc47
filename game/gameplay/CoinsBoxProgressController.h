#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "runtime/Delegate.h"

namespace Engine {
class Camera;
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace Engine

namespace Code {

class CoinsFlightController;

// The gameplay screen's piggy-bank bar. While enabled it follows the inventory's piggy-bank
// changes: a change with an animation root flies that root to the point under the bar, fills the
// bar and bounces it; one without a root but with a coin origin shows "+amount" and flies coins
// from there; any other change just fills the bar. The change's callback is taken once and runs
// after the new fill is shown (at the bounce's peak), or when the bar goes away mid-animation.
// The fill is the piggy bank over the balance's maximum (empty for a maximum of 0). With dynamic
// showing the bar is transparent and fades in only while it animates. All tweens target the bar.
// Main thread only.
class CoinsBoxProgressController : public Engine::Component {
public:
    CoinsBoxProgressController() = default;
    CoinsBoxProgressController(const CoinsBoxProgressController& other);

    // Shows the piggy bank's current fill (and the full icon).
    void UpdateBar();
    // The inventory's piggy-bank event.
    void OnBucksBoxValueUpdated(int amount, Engine::Ref<Engine::Transform> animationRoot, System::Action<> callback);

    // Editor references.
    Engine::Ref<Engine::Camera> canvasCamera;
    Engine::Ref<Engine::Transform> mainRoot;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::Image> newIcon;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<CoinsFlightController> flightController;
    Engine::Ref<Engine::Transform> simpleCoinsOrigin;
    Engine::Ref<Engine::ParticleSystem> sparks;
    Engine::Ref<Engine::Text> rewardLabel;
    bool shouldHightlightFull = false;

    Engine::AnimationCurve flyingMoveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve flyingScaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float targetScale = 0.1f;
    float flyingDuration = 1.0f;
    Engine::AnimationCurve bounceCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float targetBounceScale = 1.1f;
    float bounceDuration = 1.0f;
    bool isDynamicShowingEnabled = false;
    Engine::AnimationCurve fadeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.2f;
    float fadeOutDelay = 0.2f;
    Engine::AnimationCurve rewardLabelScaleUpCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float rewardLabelScaleUpDuration = 0.2f;
    Engine::AnimationCurve rewardLabelScaleDownCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float rewardLabelScaleDownDuration = 0.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayFull(Engine::Transform* root, int key);
    void PlaySimple(int key);
    // Bounces the bar; its peak plays the sparks and releases `key`; then, for a delay of 0 or
    // more, the bar fades out after it.
    void Bounce(int key, float fadeOutDelaySeconds);
    void FadeIn();
    void FadeOut(float delay);
    // Keeps a change's callback until its animation's peak; answers its key.
    int Hold(System::Action<> callback);
    // Shows the new fill and runs the held callback of `key`, once.
    void Release(int key);
    void Unsubscribe();

    // Callbacks taken from changes whose animation has not reached its peak.
    std::vector<std::pair<int, System::Action<>>> pending_;
    int nextKey_ = 0;
    bool subscribed_ = false;
};

}  // namespace Code
