#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
}

namespace Code {

class GameplayComboBonusView;
class SpeedFXController;
struct GameplayComboBonusConfiguration;
struct MultipliersSettings;

// The combo bonus of one level. Cream rings that touch shapes raise a multiplier progress and a
// combo score (each behind its own delay, the progress also capped at the current level's target
// plus the overflow offset); cream on the tape and obstacles lower the progress. The progress
// picks the multiplier level (1-based, the first level whose target lies above the progress),
// whose time scale becomes the game's speed scale on every frame without a touch. The score
// decides the level's stars. Made per level by the level controller, which hands it the setter
// of its speed scale and steps it every frame; the view (may be none) shows every change.
// Main thread only.
class GameplayComboBonus {
public:
    using SpeedScaleSetter = System::Action<float>;

    // The configuration must have passed GameplayComboBonusConfiguration's check; none is logged
    // and leaves a bonus that stays at multiplier 1 and never sets the speed.
    GameplayComboBonus(SpeedScaleSetter setSpeedScale, Engine::Ref<GameplayComboBonusView> view,
                       std::shared_ptr<const GameplayComboBonusConfiguration> configuration,
                       Engine::Ref<SpeedFXController> speedFXController = {},
                       Engine::Ref<Engine::GameObject> transparentOutlinePlatform = {});

    // A first contact of a cream ring with a shape.
    void IncreaseComboMultiplier();
    // Right after it: the score by the multiplier at the hit.
    void IncreaseComboScore();
    // Cream on the tape: decreaseAtMissing, at most once per its delay.
    void DecreaseMultiplierProgressAtMissing();
    // Progress -= value, kept within 0..90000.
    void DecreaseMultiplierProgress(float value);
    // Every frame; isActive: the screen is held (then nothing moves).
    void Update(bool isActive, float deltaTime);
    // The finish: multiplier 1, progress 0, the panel hidden, the view silenced.
    void DisableComboBonus();
    void UpdateComboView(bool levelCompleted);

    int ScoreValue() const { return scoreValue_; }
    int MultiplierValue() const { return multiplierValue_; }
    float MultiplierProgressValue() const { return multiplierProgressValue_; }
    // The highest multiplier reached in this level.
    int HighestMultiplierValue() const { return highestMultiplierValue_; }
    const std::shared_ptr<const GameplayComboBonusConfiguration>& Configuration() const { return configuration_; }

private:
    const MultipliersSettings* CurrentLevel() const;
    void UpdateMultiplierValue(float progress);

    SpeedScaleSetter setSpeedScale_;
    Engine::Ref<GameplayComboBonusView> view_;
    std::shared_ptr<const GameplayComboBonusConfiguration> configuration_;
    int multiplierValue_ = 1;
    int highestMultiplierValue_ = 1;
    float multiplierProgressValue_ = 0.0f;
    int scoreValue_ = 0;
    float scoreDelayTime_ = 0.0f;
    float multiplierProgressDelayTime_ = 0.0f;
    float decreaseAtMissingTime_ = 0.0f;
};

}  // namespace Code
