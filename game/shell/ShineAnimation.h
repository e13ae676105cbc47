#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {
class Transform;
}

namespace Code {

// A shine effect: the shining sprite's scale and z rotation follow two curves on the wall clock,
// measured on the monotonic clock, until the later curve ends; then the component removes itself
// and the object keeps its last pose. AddTo clones a source effect under a parent. Main thread
// only.
class ShineAnimation : public Engine::Component {
public:
    ShineAnimation() = default;
    ShineAnimation(const ShineAnimation& other) = default;

    Engine::AnimationCurve rotationCurve;
    Engine::AnimationCurve scaleCurve;
    Engine::Ref<Engine::Transform> shineSprite;

    // The started clone, or null when there is no source.
    static ShineAnimation* AddTo(const ShineAnimation* source, Engine::Transform* parent);
    void Init();

protected:
    void OnUpdate() override;

private:
    void Apply();

    double startTime = 0.0;
    float finishingTime = 0.0f;
    bool started_ = false;
};

}  // namespace Code
