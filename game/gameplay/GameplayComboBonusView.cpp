#include "game/gameplay/GameplayComboBonusView.h"

#include <utility>

#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/SpeedFXController.h"
#include "game/shell/SoundHelper.h"

namespace Code {

void GameplayComboBonusView::SetSpeedFXController(Engine::Ref<SpeedFXController> controller) {
    _speedFXController = std::move(controller);
}
void GameplayComboBonusView::SetTransparentOutlinePlatform(Engine::Ref<Engine::GameObject> platform) {
    _transparentOutlinePlatform = std::move(platform);
}
void GameplayComboBonusView::MakeFailSoundAvailable() { _failSoundAvailable = true; }
void GameplayComboBonusView::UpdateComboMultiplierText(int, float) {}
void GameplayComboBonusView::UpdateComboScoreText(int) {}
void GameplayComboBonusView::UpdateGameEffects(int, bool) {}
void GameplayComboBonusView::OnUpdate() { Component::OnUpdate(); }
void GameplayComboBonusView::PlaySound(const std::string&, int) {}
void GameplayComboBonusView::PlayFailSound() {}

}  // namespace Code
