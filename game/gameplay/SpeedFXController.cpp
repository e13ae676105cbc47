/*
 * Drives a particle effect through numbered stages. The stage methods only change currentStage_,
 * and OnUpdate then eases speed, rate and length scale towards that stage's values, so a jump
 * shows up gradually. Colours are separate and are set on the particle system at once. OnCreate
 * has to run before the updates, because it fills an empty stage table and sets the starting
 * state.
 */
#include "game/gameplay/SpeedFXController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/resources/Resources.h"

namespace Code {

namespace {

// Moves a fixed share of the remaining gap per call, regardless of frame time: with a share of
// 0.1, going from 0 towards 20 gives 2, then 3.8.
float Ease(float value, float target) {
    return value * (1.0f - SpeedFXController::ChangingSpeed) + target * SpeedFXController::ChangingSpeed;
}

}  // namespace

void SpeedFXController::OnCreate() {
    Component::OnCreate();
    if (stages_.empty()) {
        const ParticlesState still{0.0f, 0.0f, 0.0f};
        const ParticlesState medium{5.0f, 20.0f, 40.0f};
        stages_ = {{0, still}, {1, still}, {2, medium}, {3, medium}, {4, {20.0f, 60.0f, 80.0f}}};
        // Runs only for the built-in table, so stages filled in beforehand need maxStage_ set
        // along with them; they also need a stage 0, which is read below.
        maxStage_ = stages_.rbegin()->first;
    }
    currentStage_ = 0;
    currentState_ = stages_.at(0);
    SetNormalColor();
}

bool SpeedFXController::LoadSettings(const std::string& path) {
    auto settings = Engine::Resources::Load<SpeedFXSettings>(path);
    // On failure the current colours are kept.
    if (!settings) {
        Engine::Debug::LogError(fmt::format("SpeedFXController: settings {} are missing", path));
        return false;
    }
    baseColor = settings->baseColor;
    feverColor = settings->feverColor;
    SetNormalColor();
    return true;
}

void SpeedFXController::TryToIncrease2() { currentStage_ = std::min(currentStage_ + 1, maxStage_); }

// Drops straight to stage 0 rather than one step down.
void SpeedFXController::TryToDecrease2() { currentStage_ = 0; }

void SpeedFXController::SetMax() { currentStage_ = maxStage_; }

void SpeedFXController::SetNormalColor() {
    if (ownParticleSystem) ownParticleSystem->main().startColor = baseColor;
}

void SpeedFXController::SetFeverColor() {
    if (ownParticleSystem) ownParticleSystem->main().startColor = feverColor;
}

void SpeedFXController::OnUpdate() {
    Component::OnUpdate();
    const auto target = stages_.find(currentStage_);
    if (target == stages_.end()) return;
    currentState_.startSpeed = Ease(currentState_.startSpeed, target->second.startSpeed);
    currentState_.rateOverTime = Ease(currentState_.rateOverTime, target->second.rateOverTime);
    currentState_.lengthScale = Ease(currentState_.lengthScale, target->second.lengthScale);
    if (ownParticleSystem) {
        ownParticleSystem->main().startSpeed = currentState_.startSpeed;
        ownParticleSystem->emission().rateOverTime = currentState_.rateOverTime;
    }
    if (ownParticleSystemRenderer) ownParticleSystemRenderer->SetLengthScale(currentState_.lengthScale);
}

}  // namespace Code
