/*
 * Keeps two values that grow with hits: a progress that picks the multiplier level, and a score
 * that grows faster at higher levels. Hits and tape contacts are each held back by a countdown,
 * which only Update runs down; Update also passes on the current level's time scale. Changes go to
 * the view through UpdateComboView. Without a configuration, hits change nothing and the
 * multiplier stays at 1.
 */
#include "game/gameplay/GameplayComboBonus.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/GameplayComboBonusConfiguration.h"
#include "game/gameplay/GameplayComboBonusView.h"
#include "game/gameplay/SpeedFXController.h"

namespace Code {

namespace {

// Applied only where progress is lowered; raising it is limited by the level's target instead.
constexpr float kMaxProgress = 90000.0f;

}  // namespace

GameplayComboBonus::GameplayComboBonus(SpeedScaleSetter setSpeedScale, Engine::Ref<GameplayComboBonusView> view,
                                       std::shared_ptr<const GameplayComboBonusConfiguration> configuration,
                                       Engine::Ref<SpeedFXController> speedFXController,
                                       Engine::Ref<Engine::GameObject> transparentOutlinePlatform)
    : setSpeedScale_(std::move(setSpeedScale)), view_(std::move(view)), configuration_(std::move(configuration)) {
    // The view gets its references before the first UpdateComboView at the end of the constructor.
    if (view_) {
        view_->SetSpeedFXController(std::move(speedFXController));
        view_->SetTransparentOutlinePlatform(std::move(transparentOutlinePlatform));
        view_->MakeFailSoundAvailable();
    }
    if (!configuration_ || configuration_->multipliersSettings.empty()) {
        Engine::Debug::LogError("GameplayComboBonus: no combo configuration with a level; the combo stays at x1");
        // Dropping an empty configuration leaves the null check as the one test the other methods
        // need.
        configuration_.reset();
    } else {
        const int count = static_cast<int>(configuration_->multipliersSettings.size());
        multiplierValue_ = std::clamp(configuration_->minMultiplierValue, 1, count);
        // The countdowns start full, so with positive delays the first hits count only after
        // Update has run them down.
        scoreDelayTime_ = configuration_->increaseScoreDelay;
        multiplierProgressDelayTime_ = configuration_->increaseMultiplierProgressDelay;
        decreaseAtMissingTime_ = configuration_->decreaseAtMissingDelay;
    }
    highestMultiplierValue_ = multiplierValue_;
    UpdateComboView(false);
}

const MultipliersSettings* GameplayComboBonus::CurrentLevel() const {
    if (!configuration_) return nullptr;
    const auto& levels = configuration_->multipliersSettings;
    if (multiplierValue_ < 1 || multiplierValue_ > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(multiplierValue_ - 1)];
}

void GameplayComboBonus::UpdateMultiplierValue(float progress) {
    if (!configuration_) return;
    const auto& levels = configuration_->multipliersSettings;
    // The first target above the progress wins, so the targets need to ascend. With targets 10, 20
    // and 30, progress 9 gives level 1 and exactly 10 gives level 2; 35 matches none and the level
    // stays as it was.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].targetProgressValue > progress) {
            multiplierValue_ = static_cast<int>(i) + 1;
            break;
        }
    }
    highestMultiplierValue_ = std::max(highestMultiplierValue_, multiplierValue_);
}

void GameplayComboBonus::IncreaseComboMultiplier() {
    const MultipliersSettings* level = CurrentLevel();
    if (level == nullptr) return;
    // Tested before the raise, so progress can pass the cap by less than one step: with target 30,
    // offset 5 and step 3, 34 becomes 37 and the next hit is refused.
    if (multiplierProgressValue_ >= level->targetProgressValue + configuration_->overflowOffset) return;
    if (multiplierProgressDelayTime_ > 0.0f) return;
    multiplierProgressDelayTime_ = configuration_->increaseMultiplierProgressDelay;
    multiplierProgressValue_ += configuration_->multiplierProgressIncreaseValue;
    UpdateMultiplierValue(multiplierProgressValue_);
    UpdateComboView(false);
}

void GameplayComboBonus::IncreaseComboScore() {
    if (!configuration_ || scoreDelayTime_ > 0.0f) return;
    scoreDelayTime_ = configuration_->increaseScoreDelay;
    // A step of 10 at multiplier 3 adds 30.
    scoreValue_ += configuration_->scoreIncreaseValue * multiplierValue_;
    UpdateComboView(false);
}

void GameplayComboBonus::DecreaseMultiplierProgress(float value) {
    // Has no delay of its own; only the tape path below limits how often it runs.
    multiplierProgressValue_ = std::clamp(multiplierProgressValue_ - value, 0.0f, kMaxProgress);
    UpdateMultiplierValue(multiplierProgressValue_);
    UpdateComboView(false);
}

void GameplayComboBonus::DecreaseMultiplierProgressAtMissing() {
    if (!configuration_ || decreaseAtMissingTime_ > 0.0f) return;
    decreaseAtMissingTime_ = configuration_->decreaseAtMissingDelay;
    DecreaseMultiplierProgress(configuration_->decreaseAtMissing);
}

void GameplayComboBonus::Update(bool isActive, float deltaTime) {
    if (isActive) return;
    // While the screen is held the countdowns stand still. They may end slightly below 0, which
    // the callers' tests also take as ready.
    for (float* timer : {&scoreDelayTime_, &multiplierProgressDelayTime_, &decreaseAtMissingTime_}) {
        if (*timer > 0.0f) *timer -= deltaTime;
    }
    const MultipliersSettings* level = CurrentLevel();
    if (level != nullptr && setSpeedScale_) setSpeedScale_(level->timeScale);
}

void GameplayComboBonus::DisableComboBonus() {
    // The score and the highest multiplier are left alone, so they can still be read after the
    // finish.
    multiplierValue_ = 1;
    multiplierProgressValue_ = 0.0f;
    if (view_ && view_->comboBonusPanel) view_->comboBonusPanel->SetActive(false);
    UpdateComboView(true);
}

void GameplayComboBonus::UpdateComboView(bool levelCompleted) {
    if (!view_) return;
    view_->UpdateComboMultiplierText(multiplierValue_, multiplierProgressValue_);
    view_->UpdateComboScoreText(scoreValue_);
    // Levels count from 1 here, while the view's effects take an index from 0.
    view_->UpdateGameEffects(multiplierValue_ - 1, levelCompleted);
}

}  // namespace Code
