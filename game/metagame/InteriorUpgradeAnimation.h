#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "runtime/Delegate.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine

namespace Code {

// The squash-and-grow of an interior object, per frame on scaled time. Creating grows the object
// along its creating curve while the white overlay ("_OverlapedPower") fades out; Destroying
// shrinks it along its destroy curve while the overlay fades in. Each lasts until its curve's
// last key; a curve of no length finishes on the spot. The object is squashed towards the pivot's
// height. onFinish runs once, after the state is back to Staying. Main thread only.
class InteriorUpgradeAnimation : public Engine::Component {
public:
    enum class State : std::int32_t { Creating = 0, Staying = 1, Destroying = 2 };

    static constexpr const char* kOverlapedColor = "_OverlapedColor";
    static constexpr const char* kOverlapedPower = "_OverlapedPower";

    InteriorUpgradeAnimation() = default;
    InteriorUpgradeAnimation(const InteriorUpgradeAnimation& other);

    Engine::Vector3 pivot;
    Engine::AnimationCurve CreatingScaleCurve;
    Engine::AnimationCurve DestroyScaleCurve;

    // Starts `newState`; Creating first flattens the object onto the pivot.
    void Play(State newState, System::Action<> onFinish);
    // Starts `newState` from the scale the object has now.
    void PlayFromCurrentScale(State newState, System::Action<> onFinish);

    State CurrentState() const { return state; }
    float Scale() const { return scale; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    struct RendererDescription {
        Engine::Ref<Engine::MeshRenderer> MRenderer;
        std::vector<std::shared_ptr<Engine::Material>> Materials;
    };

    void Advance(float deltaTime);
    void BuildRenderers();
    void ReadLengths();

    State state = State::Staying;
    float timer = 0.0f;
    float scale = 1.0f;
    float creatingAnimationLength = 0.0f;
    float destroyingAnimationLength = 0.0f;
    System::Action<> onFinish;
    std::vector<RendererDescription> renderers;
    bool renderersBuilt = false;
};

}  // namespace Code
