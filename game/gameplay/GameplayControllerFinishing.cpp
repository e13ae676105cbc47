// The finishing of a level and its completion. This form moves only the level's phase and the
// nozzle mode and hands the result on; the moves, the jar's effects, the box and the reports
// come with the finishing.
#include "game/gameplay/GameplayController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/FinalJar.h"
#include "game/shell/AudioKeys.h"
#include "game/shell/Env.h"
#include "game/gameplay/LevelAsset.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/SoundHelper.h"

namespace Code {

void GameplayController::BreforeFinishPreparing() {
    levelProgressAvailable = false;
    comboBonusIncreaseAvailable = false;
}

void GameplayController::SwitchToFinishingAnimation() {
    State = GameplayState::PreFinishingAnimation;
    currentValveState = ValveState::Off;
    if (Env* env = Env::Instance(); env != nullptr && env->Sound) env->Sound->PlaySound(AudioKeys::UI::Win, false);
    if (Code::Conveyor* conveyor = Conveyour.Get()) conveyor->Stop();
}

void GameplayController::MakeFinishingAnimation() {
    RotateFinishPivot(35.0f);
    const bool newPress = !screenWasPressed && UserTouchGameplay;
    screenWasPressed = UserTouchGameplay;
    if (!newPress) return;
    if (Engine::GameObject* jar = finalJar_.Get())
        if (FinalJar* pressed = jar->GetComponent<FinalJar>()) pressed->Press(nullptr);
    ++jarSteps;
    if (jarSteps == 2) OnFinalized.Raise();
}

void GameplayController::FinishAnimations() {
    auto context = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::None, nullptr);
    if (const LevelAsset* level = CurrentLevelAsset()) context->TypeOfDeliveredObject = level->TypeOfDeliveredObject;
    OnLevelComplete(std::move(context));
}

void GameplayController::OnLevelComplete(std::shared_ptr<MetagameRoomContext> context) {
    levelStopped_ = true;
    SetIsGameplayActive(false);
    CompleteLevel.Raise(std::move(context));
}

void GameplayController::TrackLevelFinish(bool) {}

}  // namespace Code
