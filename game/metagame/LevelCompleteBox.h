#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "framework/core/contracts/RewardedVideoShowingAdsState.h"
#include "game/metagame/GameAbTestData.h"
#include "game/metagame/LevelCompleteBoxType.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

namespace Code {

class ButtonScaleBehaviour;
class CoinsFlightController;
class MetagameRoomContext;
class VideoButton;

// The box that pays out a level finished with stars. Init asks for the "BeforeResult"
// interstitial; its answer starts the show (header, confetti, then the stars stage). Stars stage:
// the earned stars pop in and fly one by one to the next-shape bar, each adding one star when it
// lands (stars beyond the slots fly from the last slot); a "complete_stars" video (or a free
// reward) adds three bonus stars the same way. Coins stage: the reward and its multiplied value;
// a "complete_bucks" video (or a free reward) pays reward x BucksMultiplier, no-thanks the plain
// reward, each through the coins counter's once-only callback, with "result_window" win/get_x2
// or win/close. Then the "AfterResult" interstitial, a 0 s timer and the hand-over: with three
// keys the nine-chests box first (once), then the box closes through the overlay and the hide
// callback gets the context once. A shape bought while the box shows pauses it for the
// content-receive box and becomes the context's LastItemReceived.
//
// Mended: a video tap before the stars stage begins is ignored; a video tap keeps no-thanks off until the video fails or the stage changes; each stage
// moves on once; the free-reward flag of the video button follows each stage's state. Ad, overlay,
// timer and counter callbacks bind to the box's Ref, so a gone box ignores them. Delays are the
// box's tweens on scaled time. Created and pushed by UIMessages.ShowLevelCompletion. Main thread
// only.
class LevelCompleteBox : public UIMessageBox {
public:
    using LevelCompleteBoxType = Code::LevelCompleteBoxType;
    enum class LevelCompleteBoxState : int { Bucks = 0, Stars = 1 };
    using AdsState = Modules::General::Abstraction::RewardedVideoShowingAdsState;

    struct LevelCompleteStar {
        Engine::Ref<Engine::Image> back;
        Engine::Ref<Engine::Image> icon;
        Engine::Ref<Engine::ParticleSystem> particle;
    };

    LevelCompleteBox() = default;
    LevelCompleteBox(const LevelCompleteBox& other);

    // Template references.
    std::vector<Engine::Ref<Engine::GameObject>> bucksConfigObjects;
    std::vector<Engine::Ref<Engine::GameObject>> starsConfigObjects;
    std::vector<LevelCompleteStar> stars;
    std::vector<Engine::Ref<Engine::ParticleSystem>> confettiParticles;
    Engine::Ref<Engine::ParticleSystem> transitionalConfetti;
    Engine::Ref<Engine::Transform> headerLabelRoot;
    Engine::Ref<VideoButton> videoButton;
    Engine::Ref<Engine::Image> videoButtonBack;
    Engine::Ref<ButtonScaleBehaviour> videoButtonScaleBehaviour;
    Engine::Ref<Engine::Text> noThanksLabel;
    Engine::Ref<Engine::Button> noThanksButton;
    Engine::Ref<Engine::CanvasGroup> noThanksCanvasGroup;
    Engine::Ref<Engine::Image> noThanksImage;
    Engine::Ref<Engine::Image> headerImage;
    Engine::Ref<Engine::Image> backgroundImage;
    std::shared_ptr<Engine::Sprite> freeVideoButtonBack;
    std::shared_ptr<Engine::Sprite> defaultVideoButtonBack;
    std::shared_ptr<Engine::Sprite> extraVideoButtonBack;
    Engine::Color defaultHeaderColor = Engine::Color::white;
    Engine::Color defaultBackColor = Engine::Color::white;
    Engine::Color extraHeaderColor = Engine::Color::white;
    Engine::Color extraBackColor = Engine::Color::white;
    Engine::Ref<Engine::Text> bucksRewardText;
    Engine::Ref<Engine::Text> bucksVideoRewardText;
    Engine::Ref<Engine::Text> bucksFreeRewardText;
    Engine::Ref<Engine::Transform> bucksIconRoot;
    Engine::Ref<Engine::Transform> rewardRoot;
    Engine::Ref<Engine::Transform> videoButtonBucksConfig;
    Engine::Ref<Engine::Transform> freeButtonBucksConfig;
    Engine::Ref<Engine::Transform> videoButtonStarsConfig;
    Engine::Ref<Engine::Transform> shapeProgressRoot;
    Engine::Ref<Engine::Transform> videoButtonStarsIconRoot;
    Engine::Ref<CoinsFlightController> starsFlightController;
    Engine::AnimationCurve starsScaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve scaleAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<Engine::Ref<Engine::Text>> _texts;
    Engine::Ref<Engine::Text> totalScoreTextValue;

    // Timings (seconds).
    float initialAnimationDelay = 0.5f;
    float confettiDelay = 0.2f;
    float starsAppearanceDelay = 1.5f;
    float starsAnimationDuration = 0.25f;
    float starsAnimationTimeOffset = 0.1f;
    float baseElementAnimationDuration = 0.2f;
    float baseElementAnimationTimeOffset = 0.2f;
    float progressAnimationStarsTimeOffset = 0.25f;
    float noThanksButtonDelay = 1.0f;
    float claimDelay = 0.25f;
    float autoCloseDelay = 0.25f;
    Engine::Color completionFontColor = Engine::Color::white;

    virtual void Init(int starsCount, int moneyCount, std::shared_ptr<MetagameRoomContext> mrContext,
                      LevelCompleteBoxType type, System::Action<std::shared_ptr<MetagameRoomContext>> onHide);

    int starsCount = 0;
    int moneyCount = 0;
    std::shared_ptr<MetagameRoomContext> mrContext;
    LevelCompleteBoxType type = LevelCompleteBoxType::Default;
    System::Action<std::shared_ptr<MetagameRoomContext>> onHide;

    // Run-time state, for the screen and tests.
    LevelCompleteBoxState CurrentState() const { return currentState; }
    int BucksMultiplier() const;
    int StarsForNextShape() const;
    AdsState ShowAdsState() const;
    std::string VideoPlacement() const;
    int BonusStarsReward() const { return bonusStarsReward; }
    int BonusBucksReward() const { return bonusBucksReward; }
    bool ChestsShown() const { return chestsShow; }
    const GameAbTestData& AbTestData() const { return abTestData; }

    // The player's taps (the video button's click action and the no-thanks button).
    void OnVideoClick();
    void OnNoThanksClick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowAnimation();
    void UpdateConfiguration(LevelCompleteBoxState next);
    void ApplyColourScheme();
    void ApplyVideoFace();
    void ResetStage(LevelCompleteBoxState stage);
    void PlaceNoThanks(bool bonusesOffered);
    void StarsStage();
    void StarsFlight();
    void BucksStage();
    void FlyStar(Engine::Transform* from);
    void OnVideoResult(Modules::General::Abstraction::AdActionResultType result);
    void BonusStars();
    void PayCoins(int amount, bool video);
    void MoveOn(LevelCompleteBoxState from);
    void AfterResult();
    void HandOver();
    void CloseAndHide();
    void OnShapeReceived(std::string name);
    void NoThanksInteractable(bool interactable);
    void VideoInteractable(bool interactable);

    LevelCompleteBoxState currentState = LevelCompleteBoxState::Stars;
    int bucksReward = 0;
    int starsReward = 0;
    int bonusStarsReward = 0;
    int bonusBucksReward = 0;
    GameAbTestData abTestData;
    AdsState coinsAdsState = AdsState::None;
    AdsState starsAdsState = AdsState::None;
    Engine::Vector3 initialNoThanksButtonPosition;
    bool chestsShow = false;
    // The stage a video was asked for while its answer is pending.
    bool videoPending_ = false;
    // The stars stage has begun; a video tap before it is ignored.
    bool stageStarted_ = false;
    bool movedOnFromStars_ = false;
    bool movedOnFromBucks_ = false;
    bool handedOver_ = false;
    int flownStars_ = 0;
};

}  // namespace Code
