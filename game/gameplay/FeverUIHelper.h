#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Code {

class CurveAnimatedScale;

// The fever zone's texts on the gameplay screen: the start texts when the nozzle enters the
// zone, the good or perfect finish text with particles when a zone pays a prize. Called by the
// level controller and the gameplay screen; main thread only.
class FeverUIHelper : public Engine::Component {
public:
    FeverUIHelper() = default;
    FeverUIHelper(const FeverUIHelper& other) = default;

    void PlayStart();
    // onFinish (may be empty) is called at once.
    void PlayFinish(int coinsCount, bool isPerfect, System::Action<> onFinish = {});

    // Editor values.
    Engine::Ref<CurveAnimatedScale> feverTextsAnimation;
    Engine::Ref<CurveAnimatedScale> feverStartTextsAnimation;
    Engine::Ref<Engine::GameObject> feverText_Good;
    Engine::Ref<Engine::GameObject> feverText_Perfect;
    Engine::Ref<Engine::ParticleSystem> feverParticles;

protected:
    void OnStart() override;
};

}  // namespace Code
