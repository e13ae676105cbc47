#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/resources/SettingsRecord.h"

namespace Engine {
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace Engine

namespace Code {

// The authored start colours of the speed lines (kPath).
struct SpeedFXSettings {
    static constexpr const char* kPath = "Configs/SpeedFXSettings";

    Engine::Color baseColor = Engine::Color::white;
    Engine::Color feverColor = Engine::Color::white;
};
CREAMLINE_SETTINGS_RECORD(SpeedFXSettings, baseColor, feverColor)

// The speed lines behind the tape: a particle system eased each frame 10 % of the way towards
// the values of its current stage (0 and 1 are still, 2 and 3 medium, 4 full) in start speed,
// emission rate and length scale, with a base and a fever start colour. The combo view and the
// fever start move it between stages; the chunk results' TryToIncrease and TryToDecrease do
// nothing. A component of the gameplay scene; main thread only.
class SpeedFXController : public Engine::Component {
public:
    static constexpr float ChangingSpeed = 0.1f;

    struct ParticlesState {
        float startSpeed = 0.0f;
        float rateOverTime = 0.0f;
        float lengthScale = 0.0f;
    };

    SpeedFXController() = default;
    SpeedFXController(const SpeedFXController& other) = default;

    void TryToIncrease() {}
    void TryToDecrease() {}
    // One stage up, at most the last.
    void TryToIncrease2();
    // Stage 0.
    void TryToDecrease2();
    void SetMax();
    void SetNormalColor();
    void SetFeverColor();
    // Takes the colours at `path` (the base colour applied); false (logged) when it is missing.
    bool LoadSettings(const std::string& path = SpeedFXSettings::kPath);

    int CurrentStage() const { return currentStage_; }
    int MaxStage() const { return maxStage_; }
    const ParticlesState& CurrentState() const { return currentState_; }

    // Editor values.
    Engine::Color baseColor = Engine::Color::white;
    Engine::Color feverColor = Engine::Color::white;
    Engine::Ref<Engine::ParticleSystem> ownParticleSystem;
    Engine::Ref<Engine::ParticleSystemRenderer> ownParticleSystemRenderer;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::map<int, ParticlesState> stages_;
    ParticlesState currentState_;
    int currentStage_ = 0;
    int maxStage_ = 0;
};

}  // namespace Code
