#pragma once

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

namespace Engine::Tween {

// A tween set up on an object (as a template or a scene would author it) and played by the
// component: made when the component starts (and played then with autoPlay), controlled with the
// DO... calls, killed when the component is destroyed. It drives the object's own transform,
// rect transform, graphic or canvas group; `builder` replaces the authored kinds.
class TweenAnimation : public Component {
public:
    enum class Kind { Move, LocalMove, Rotate, LocalRotate, Scale, AnchorPos, Fade, Color, FillAmount };

    Kind kind = Kind::Scale;
    Vector3 endValue = Vector3::one;  // positions, angles, scales; x for fades and fills
    Engine::Color endColor = Engine::Color::white;
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> easeCurve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool isRelative = false;
    bool isFrom = false;
    bool autoPlay = true;
    bool autoKill = true;
    bool unscaled = false;
    TweenId id;
    std::function<Tween(TweenAnimation&)> builder;

    // The tween (inactive before it is made and after it is killed).
    Tween tween() const { return tween_.handle; }
    void CreateTween();
    void DOPlay();
    void DOPause();
    void DOTogglePause();
    void DORestart();
    void DOComplete();
    void DOKill();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Tween Build();
    // A copy of the component (Instantiate) starts without a tween of its own.
    struct Owned {
        Tween handle;
        Owned() = default;
        Owned(const Owned&) {}
        Owned& operator=(const Owned&) { return *this; }
        Tween* operator->() { return &handle; }
    };
    Owned tween_;
};

}  // namespace Engine::Tween
