#include "game/gameplay/GameplayComboBonus.h"

#include <utility>

#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/GameplayComboBonusView.h"
#include "game/gameplay/SpeedFXController.h"

namespace Code {

GameplayComboBonus::GameplayComboBonus(SpeedScaleSetter setSpeedScale, Engine::Ref<GameplayComboBonusView> view,
                                       std::shared_ptr<const GameplayComboBonusConfiguration> configuration,
                                       Engine::Ref<SpeedFXController>, Engine::Ref<Engine::GameObject>)
    : setSpeedScale_(std::move(setSpeedScale)), view_(std::move(view)), configuration_(std::move(configuration)) {}

void GameplayComboBonus::IncreaseComboMultiplier() {}
void GameplayComboBonus::IncreaseComboScore() {}
void GameplayComboBonus::DecreaseMultiplierProgressAtMissing() {}
void GameplayComboBonus::DecreaseMultiplierProgress(float) {}
void GameplayComboBonus::Update(bool, float) {}
void GameplayComboBonus::DisableComboBonus() {}
void GameplayComboBonus::UpdateComboView(bool) {}
const MultipliersSettings* GameplayComboBonus::CurrentLevel() const { return nullptr; }
void GameplayComboBonus::UpdateMultiplierValue(float) {}

}  // namespace Code
