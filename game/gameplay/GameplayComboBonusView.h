#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Code {

class SoundHelper;
class SpeedFXController;
struct GameplayComboBonusConfiguration;

// The combo bonus on the gameplay screen: the multiplier's label, a progress bar filled and
// coloured by the level, the combo score, and per multiplier level the outline, pulsation, speed
// lines, sparks and the level's sound (rising plays the level's sound, falling the failure sound
// at most once per cool-down; silent once the level is completed). Refreshed by the level's
// GameplayComboBonus; the level controller takes its configuration. Main thread only.
class GameplayComboBonusView : public Engine::Component {
public:
    GameplayComboBonusView() = default;
    GameplayComboBonusView(const GameplayComboBonusView& other) = default;

    // Set by the level's combo bonus when it is made.
    void SetSpeedFXController(Engine::Ref<SpeedFXController> controller);
    void SetTransparentOutlinePlatform(Engine::Ref<Engine::GameObject> platform);
    void MakeFailSoundAvailable();

    // Label and bar of 1-based level `multiplier` at `progress`.
    void UpdateComboMultiplierText(int multiplier, float progress);
    void UpdateComboScoreText(int score);
    // effectIndex = multiplier - 1.
    void UpdateGameEffects(int effectIndex, bool levelCompleted);

    bool FailSoundAvailable() const { return _failSoundAvailable; }
    int CurrentMultiplierSound() const { return _currentMultiplierSound; }

    // Editor values.
    std::shared_ptr<const GameplayComboBonusConfiguration> comboBonusConfiguration;
    Engine::Ref<Engine::GameObject> comboBonusPanel;
    Engine::Ref<Engine::Image> progressImage;
    Engine::Ref<Engine::Text> comboMultiplierText;
    Engine::Ref<Engine::Text> comboScoreText;
    Engine::Ref<Engine::GameObject> progressBarOutLineVFX;
    Engine::Ref<Engine::GameObject> progressBarSparksVFX;
    Engine::Ref<Engine::Animator> multiplierAnimator;
    // The sound facade; none means the environment's.
    std::shared_ptr<SoundHelper> soundHelper;

protected:
    void OnUpdate() override;

private:
    void PlaySound(const std::string& soundId, int effectIndex);
    void PlayFailSound();
    std::shared_ptr<SoundHelper> Sound() const;

    Engine::Ref<SpeedFXController> _speedFXController;
    Engine::Ref<Engine::GameObject> _transparentOutlinePlatform;
    int _currentMultiplierSound = 0;
    bool _isLevelCompleted = false;
    float _failSoundTimer = 0.0f;
    bool _failSoundAvailable = false;
};

}  // namespace Code
