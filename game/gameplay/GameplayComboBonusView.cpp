/*
 * Shows the combo state that is pushed in from outside: label and bar for a level, the score, and
 * the effects and sounds that go with a level index. The index applied last,
 * _currentMultiplierSound, stops repeated work for the same level and also lets PlaySound tell a
 * rise from a fall. Failure sounds pass through a flag and a timer: playing one restarts the
 * timer, and OnUpdate raises the flag again after the configured cool-down.
 */
#include "game/gameplay/GameplayComboBonusView.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/SpeedFXController.h"
#include "game/shell/Env.h"
#include "game/shell/SoundHelper.h"

namespace Code {

namespace {

constexpr const char* kFailureSound = "Core Game Combo Failure";
constexpr const char* kPulsation = "EnablePulsation";

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void GameplayComboBonusView::SetSpeedFXController(Engine::Ref<SpeedFXController> controller) {
    _speedFXController = std::move(controller);
}

void GameplayComboBonusView::SetTransparentOutlinePlatform(Engine::Ref<Engine::GameObject> platform) {
    _transparentOutlinePlatform = std::move(platform);
}

void GameplayComboBonusView::MakeFailSoundAvailable() { _failSoundAvailable = true; }

void GameplayComboBonusView::UpdateComboMultiplierText(int multiplier, float progress) {
    const MultipliersSettings* level = nullptr;
    float lastTarget = 0.0f;
    if (comboBonusConfiguration && !comboBonusConfiguration->multipliersSettings.empty()) {
        const auto& levels = comboBonusConfiguration->multipliersSettings;
        if (multiplier >= 1 && multiplier <= static_cast<int>(levels.size())) {
            // Levels are 1-based, so level 1 reads element 0. A multiplier outside the list leaves
            // no level, which empties the label and keeps the bar's present colour.
            level = &levels[static_cast<std::size_t>(multiplier - 1)];
        }
        lastTarget = levels.back().targetProgressValue;
    }
    if (comboMultiplierText) comboMultiplierText->SetText(level ? level->key : std::string());
    if (progressImage) {
        // The fill is measured against the last level's target, so one bar spans all levels. With
        // a last target of 10, progress 5 gives 0.5 + 0.1 = 0.6. A last target of zero would
        // divide by zero, so the bar is shown full instead.
        progressImage->SetFillAmount(lastTarget > 0.0f ? progress / lastTarget + 0.1f : 1.0f);
        if (level) progressImage->SetColor(level->colorForProgressBar);
    }
}

void GameplayComboBonusView::UpdateComboScoreText(int score) {
    if (comboScoreText) comboScoreText->SetText(std::to_string(score));
}

void GameplayComboBonusView::UpdateGameEffects(int effectIndex, bool levelCompleted) {
    // Stored before the early return, so completion silences later sounds even when the index has
    // not changed.
    _isLevelCompleted = levelCompleted;
    if (effectIndex == _currentMultiplierSound) return;
    auto pulsation = [this](bool on) {
        if (multiplierAnimator) multiplierAnimator->SetBool(kPulsation, on);
    };
    auto sparks = [this](bool on) {
        SetActive(_transparentOutlinePlatform, on);
        SetActive(progressBarSparksVFX, on);
    };
    switch (effectIndex) {
        case 0:
            SetActive(progressBarOutLineVFX, false);
            pulsation(false);
            if (_speedFXController) _speedFXController->TryToDecrease2();
            sparks(false);
            // Arriving at index 0 is a fall, so PlaySound takes its PlayFailSound path. With the
            // flag down the call is skipped and the index is recorded after the switch.
            if (_failSoundAvailable) PlaySound(kFailureSound, effectIndex);
            break;
        case 1:
            SetActive(progressBarOutLineVFX, true);
            pulsation(false);
            PlaySound("Core Game Combo x2", effectIndex);
            break;
        case 2:
            pulsation(true);
            PlaySound("Core Game Combo x3", effectIndex);
            break;
        case 3:
            if (_speedFXController) _speedFXController->TryToDecrease2();
            sparks(false);
            PlaySound("Core Game Combo x4", effectIndex);
            break;
        case 4:
            if (_speedFXController) _speedFXController->TryToIncrease2();
            sparks(true);
            PlaySound("Core Game Combo x5", effectIndex);
            break;
        default:
            break;
    }
    _currentMultiplierSound = effectIndex;
}

// A helper set on the view wins over the environment's; with neither, callers get null and stay
// silent.
std::shared_ptr<SoundHelper> GameplayComboBonusView::Sound() const {
    if (soundHelper) return soundHelper;
    return Env::Instance() ? Env::Instance()->Sound : nullptr;
}

void GameplayComboBonusView::PlaySound(const std::string& soundId, int effectIndex) {
    if (_isLevelCompleted) return;
    // Compares with the index still in force, so it must run before that is overwritten. Going
    // from 1 to 2 plays soundId; going from 3 to 2 ignores it and plays the failure sound.
    if (_currentMultiplierSound < effectIndex) {
        if (auto sound = Sound()) sound->PlaySound(soundId, false);
    } else if (effectIndex < _currentMultiplierSound) {
        PlayFailSound();
    }
    _currentMultiplierSound = effectIndex;
}

void GameplayComboBonusView::PlayFailSound() {
    if (!_failSoundAvailable) return;
    _failSoundAvailable = false;
    _failSoundTimer = 0.0f;
    if (auto sound = Sound()) sound->PlaySound(kFailureSound, false);
}

void GameplayComboBonusView::OnUpdate() {
    Component::OnUpdate();
    const float failSoundCooldown = comboBonusConfiguration ? comboBonusConfiguration->failSoundCooldown : 0.0f;
    // The timer starts at zero, so a positive cool-down also delays the first failure sound.
    // Without a configuration the cool-down is 0 and the flag is raised on each update.
    if (_failSoundTimer >= failSoundCooldown) {
        _failSoundAvailable = true;
    } else {
        _failSoundTimer += Engine::Time::deltaTime();
        _failSoundAvailable = false;
    }
}

}  // namespace Code
