/*
 * Stretches or squashes an object along its height by a curve and fades an overlay value on its
 * materials at the same time. A play call sets the state and restarts the timer; each update then
 * advances the run until the curve's last key, where the state returns to Staying and the callback
 * runs. Lengths are read again at each start, so a curve changed between runs is respected.
 */
#include "game/metagame/InteriorUpgradeAnimation.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Code {

namespace {

float LastKeyTime(const Engine::AnimationCurve& curve) {
    return curve.length() > 0 ? curve[curve.length() - 1].time : 0.0f;
}

}  // namespace

// The copy rebuilds its own renderer list and starts at rest.
InteriorUpgradeAnimation::InteriorUpgradeAnimation(const InteriorUpgradeAnimation& other)
    : Component(other),
      pivot(other.pivot),
      CreatingScaleCurve(other.CreatingScaleCurve),
      DestroyScaleCurve(other.DestroyScaleCurve) {}

void InteriorUpgradeAnimation::OnCreate() {
    Component::OnCreate();
    ReadLengths();
}

void InteriorUpgradeAnimation::ReadLengths() {
    creatingAnimationLength = LastKeyTime(CreatingScaleCurve);
    destroyingAnimationLength = LastKeyTime(DestroyScaleCurve);
}

void InteriorUpgradeAnimation::Play(State newState, System::Action<> onFinishValue) {
    if (newState == State::Creating) {
        // Sets the flat starting pose at once, so the object is not seen at full height before the
        // first update.
        transform()->SetLocalScale({1.0f, 0.000001f, 1.0f});
        transform()->SetLocalPosition({0.0f, pivot.y, 0.0f});
    }
    PlayFromCurrentScale(newState, std::move(onFinishValue));
}

void InteriorUpgradeAnimation::PlayFromCurrentScale(State newState, System::Action<> onFinishValue) {
    ReadLengths();
    state = newState;
    timer = 0.0f;
    // A run started during another replaces its callback, and the earlier one is not called.
    onFinish = std::move(onFinishValue);
    const float length = state == State::Creating ? creatingAnimationLength : destroyingAnimationLength;
    // With no keys, or a last key at time 0, the run ends inside this call, so the callback can
    // run before the play method returns.
    if (state != State::Staying && length <= 0.0f) Advance(0.0f);
}

void InteriorUpgradeAnimation::OnUpdate() {
    Component::OnUpdate();
    if (state != State::Staying) Advance(Engine::Time::deltaTime());
}

void InteriorUpgradeAnimation::Advance(float deltaTime) {
    if (state == State::Staying) return;
    if (!renderersBuilt) BuildRenderers();
    timer += deltaTime;
    const bool creating = state == State::Creating;
    const float length = creating ? creatingAnimationLength : destroyingAnimationLength;
    scale = (creating ? CreatingScaleCurve : DestroyScaleCurve).Evaluate(timer);
    const float progress = length > 0.0f ? std::clamp(timer / length, 0.0f, 1.0f) : 1.0f;
    // The overlay fades out on creating and in on destroying. A quarter of the way through,
    // creating gives 0.75 squared, 0.5625, and destroying 0.25 squared, 0.0625.
    const float step = creating ? 1.0f - progress : progress;
    for (const auto& description : renderers)
        for (const auto& material : description.Materials)
            if (material) material->SetFloat(kOverlapedPower, step * step);
    transform()->SetLocalScale({1.0f, scale, 1.0f});
    // Keeps the point at height pivot.y still: with pivot.y 2 and scale 0.25 the offset is 1.5,
    // and the point lands at 2 * 0.25 + 1.5 = 2.
    transform()->SetLocalPosition({0.0f, pivot.y * (1.0f - scale), 0.0f});
    if (timer < length) return;
    // The state and callback are cleared before the call, so the callback can start a new run
    // without having it overwritten.
    state = State::Staying;
    if (System::Action<> finished = std::exchange(onFinish, nullptr)) finished();
}

void InteriorUpgradeAnimation::BuildRenderers() {
    // Built once, on the first advance; renderers added under the object later are not picked up.
    renderersBuilt = true;
    renderers.clear();
    for (auto* renderer : gameObject()->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        RendererDescription description{Engine::Ref<Engine::MeshRenderer>(renderer), renderer->materials()};
        for (const auto& material : description.Materials)
            if (material) material->SetColor(kOverlapedColor, Engine::Color::white);
        renderers.push_back(std::move(description));
    }
}

}  // namespace Code
