/*
 * Plays a scale and spin effect from two curves. AddTo clones a source effect and calls Init,
 * which notes the start time and sets the first pose; OnUpdate then reapplies the pose for the
 * elapsed time until the effect ends.
 */
#include "game/shell/ShineAnimation.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/shell/CurveTimes.h"

namespace Code {

ShineAnimation* ShineAnimation::AddTo(const ShineAnimation* source, Engine::Transform* parent) {
    if (source == nullptr) {
        Engine::Debug::LogError("ShineAnimation.AddTo: no source effect");
        return nullptr;
    }
    Engine::GameObject* copy = Instantiate(source->gameObject(), parent);
    auto* shine = copy->GetComponent<ShineAnimation>();
    Engine::Transform* t = copy->transform();
    t->SetParent(parent, false);
    // The clone sits at its parent's origin, unscaled and unturned, whatever pose the source had.
    t->SetLocalPosition(Engine::Vector3::zero);
    t->SetLocalScale(Engine::Vector3::one);
    t->SetLocalRotation(Engine::Quaternion::identity);
    shine->Init();
    return shine;
}

void ShineAnimation::Init() {
    startTime = MonotonicSeconds();
    // Curves ending at 0.5 and 1.2 seconds give an effect of 1.2 seconds.
    finishingTime = std::max(LastKeyTime(rotationCurve), LastKeyTime(scaleCurve));
    started_ = true;
    Apply();
}

void ShineAnimation::OnUpdate() {
    if (started_) Apply();
}

void ShineAnimation::Apply() {
    const auto t = static_cast<float>(MonotonicSeconds() - startTime);
    if (Engine::Transform* sprite = shineSprite.Get()) {
        const float s = scaleCurve.Evaluate(t);
        sprite->SetLocalScale({s, s, s});
        sprite->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, rotationCurve.Evaluate(t) * 360.0f));
    }
    // Checked after posing, so the last pose is taken at or past the end. Clearing started_ stops
    // further updates should the component outlive this call.
    if (t >= finishingTime) {
        started_ = false;
        Destroy(this);
    }
}

}  // namespace Code
