/*
 * Presents the result of a level in two stages, stars and then coins, and hands over to what
 * follows. Init hides the parts and asks for an interstitial; whatever the answer, ShowAnimation
 * runs and leads to UpdateConfiguration(Stars). Stars are credited one by one, then the bonus or
 * the no-thanks button leads through MoveOn to the coins stage, whose payment leads on to
 * AfterResult, HandOver and CloseAndHide. The stage sequences have the box as target, so a tap can
 * complete them. currentState, videoPending_ and the moved-on flags stop late answers and repeated
 * taps from advancing twice.
 */
#include "game/metagame/LevelCompleteBox.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/gameplay/AutonomousTimer.h"
#include "game/metagame/CoinsFlightController.h"
#include "game/metagame/ContentDelivery.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/ButtonScaleBehaviour.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/Inventory.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/VideoButton.h"

namespace Code {

namespace Tw = Engine::Tween;
namespace Support = RewardBoxSupport;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using ResultCallback = Modules::General::Abstraction::IAdvertisingManager::ResultCallback;
using State = LevelCompleteBox::LevelCompleteBoxState;

namespace {

void SetActive(const Engine::Ref<Engine::Transform>& t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}

void SetScale(Engine::Transform* t, float scale) {
    if (t != nullptr) t->SetLocalScale(Engine::Vector3::one * scale);
}

void SetAlpha(Engine::Image* image, float alpha) {
    if (image == nullptr) return;
    Engine::Color color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

Engine::Transform* TransformOf(const Engine::Ref<VideoButton>& button) {
    return button ? button->transform() : nullptr;
}

// Sound name for the star at index i; a base other than "Star" picks the mini set. An index
// outside 0 to 2 gives null, and the callers then play nothing.
const char* Numbered(const char* base, int i) {
    static const char* const stars[] = {"Star01", "Star02", "Star03"};
    static const char* const minis[] = {"StarMini1", "StarMini2", "StarMini3"};
    if (i < 0 || i > 2) return nullptr;
    return std::string_view(base) == "Star" ? stars[i] : minis[i];
}

// Tweens of `owner` completed until none is left (a completion may start the next sequence) or
// `stop` says the box has moved elsewhere; then the rest is killed.
template <class Stop>
void CompleteAll(const void* owner, Stop stop) {
    // The limit of eight rounds ends the loop even if each completion were to start another tween.
    for (int round = 0; round < 8 && Tw::IsTweening(owner) && !stop(); ++round) Tw::Complete(owner, true);
    Tw::Kill(owner, false);
}

}  // namespace

LevelCompleteBox::LevelCompleteBox(const LevelCompleteBox& other) = default;

int LevelCompleteBox::BucksMultiplier() const {
    // The 5 has to agree with OnVideoResult, which adds four times the reward to the reward
    // itself; this value feeds the labels, that one the payment.
    return type == LevelCompleteBoxType::Extra ? 5 : abTestData.videoCoinsMultiplierOnComplete;
}

int LevelCompleteBox::StarsForNextShape() const {
    Inventory* inventory = Support::TheInventory();
    // Zero or less when the stars held already cover the price. The loops that compare with this
    // value count from 1, so such a result simply matches no star.
    return inventory != nullptr ? inventory->GetNextShapeStarsPrice() - inventory->Stars() : 0;
}

LevelCompleteBox::AdsState LevelCompleteBox::ShowAdsState() const {
    // Follows currentState, so that has to be set before anything that asks for the ads state of a
    // stage.
    return currentState == State::Bucks ? coinsAdsState : starsAdsState;
}

std::string LevelCompleteBox::VideoPlacement() const {
    return currentState == State::Bucks ? "complete_bucks" : "complete_stars";
}

// Hooks.

void LevelCompleteBox::OnCreate() {
    for (const auto& text : _texts)
        if (text) text->SetColor(completionFontColor);
    UIMessageBox::OnCreate();
}

void LevelCompleteBox::OnEnable() {
    UIMessageBox::OnEnable();
    const Engine::Ref<LevelCompleteBox> self(this);
    if (noThanksButton)
        noThanksButton->onClick.AddListener(System::Action<>::Bind<&LevelCompleteBox::OnNoThanksClick>(self));
    if (Inventory* inventory = Support::TheInventory())
        inventory->OnShapeReceived.Add(System::Action<std::string>::Bind<&LevelCompleteBox::OnShapeReceived>(self));
    chestsShow = false;
}

void LevelCompleteBox::OnDisable() {
    // The raw form equals the handle-bound one for the removal, and the handle is gone already
    // when the object is being destroyed.
    if (noThanksButton)
        noThanksButton->onClick.RemoveListener(System::Action<>::Bind<&LevelCompleteBox::OnNoThanksClick>(this));
    if (Inventory* inventory = Support::TheInventory())
        inventory->OnShapeReceived.Remove(System::Action<std::string>::Bind<&LevelCompleteBox::OnShapeReceived>(this));
    chestsShow = false;
    UIMessageBox::OnDisable();
}

void LevelCompleteBox::OnStart() {
    UIMessageBox::OnStart();
    abTestData = GameAbTestData();
    // Noted before any stage is laid out, because PlaceNoThanks may move the button onto the video
    // button and needs this place to bring it back.
    if (noThanksButton) initialNoThanksButtonPosition = noThanksButton->transform()->position();
    // The stages call Init on the button again with their own placement once it has popped in.
    if (videoButton)
        videoButton->Init(AdModule::RewardedVideo, "",
                          System::Action<>::Bind<&LevelCompleteBox::OnVideoClick>(Engine::Ref<LevelCompleteBox>(this)));
}

void LevelCompleteBox::OnDestroy() {
    Tw::Kill(this, true);
    UIMessageBox::OnDestroy();
}

// Init and the show.

void LevelCompleteBox::Init(int starsCountValue, int moneyCountValue,
                            std::shared_ptr<MetagameRoomContext> mrContextValue, LevelCompleteBoxType typeValue,
                            System::Action<std::shared_ptr<MetagameRoomContext>> onHideValue) {
    starsCount = starsReward = starsCountValue;
    moneyCount = bucksReward = moneyCountValue;
    mrContext = std::move(mrContextValue);
    type = typeValue;
    onHide = std::move(onHideValue);
    bonusStarsReward = 0;
    // The stars are hidden here already, so that none shows while the interstitial is up or during
    // the opening animation.
    for (const auto& star : stars) {
        SetAlpha(star.back.Get(), 0.0f);
        if (star.icon) SetScale(star.icon->transform(), 0.0f);
    }
    const auto manager = Modules::General::Services::AdvertisingManager();
    // Both ads states are read once and kept for the life of the result, so a stage does not
    // change its offer halfway. Without a manager nothing is offered.
    coinsAdsState = manager ? manager->GetPlacementSettings("ResultCoins").showAdsState : AdsState::None;
    starsAdsState = manager ? manager->GetPlacementSettings("ResultStars").showAdsState : AdsState::None;
    ResetStage(State::Stars);
    ApplyColourScheme();
    SetText(totalScoreTextValue, std::to_string(Support::CurrentComboScore()));
    const Engine::Ref<LevelCompleteBox> self(this);
    if (!manager) {
        ShowAnimation();
        return;
    }
    // The result of the ad is ignored: shown, skipped or failed, the show begins.
    manager->TryShowAdByModule(AdModule::Interstitial, "BeforeResult", ResultCallback([self](AdActionResultType) {
                                   if (LevelCompleteBox* box = self.Get()) box->ShowAnimation();
                               }));
}

void LevelCompleteBox::ShowAnimation() {
    Support::PlaySound("FireworksLevelComplete");
    const Engine::Ref<LevelCompleteBox> self(this);
    Tw::Sequence sequence = Tw::NewSequence();
    if (Engine::Transform* header = headerLabelRoot.Get()) {
        SetScale(header, 0.0f);
        sequence.Insert(initialAnimationDelay, Tw::DOScale(header, Engine::Vector3::one, baseElementAnimationDuration)
                                                   .SetEase(scaleAnimationCurve));
    }
    sequence.InsertCallback(initialAnimationDelay + confettiDelay, [self] {
        LevelCompleteBox* box = self.Get();
        if (box == nullptr) return;
        Support::PlaySound("ConfettiDrop");
        for (const auto& confetti : box->confettiParticles) Support::PlayEffect(confetti.Get());
    });
    // The stage follows whichever ends later, the header's growth or the start of the confetti.
    // With a delay of 0.5, a growth of 0.3 and a confetti delay of 0.1 that is max(0.8, 0.6) =
    // 0.8, plus starsAppearanceDelay.
    const float soFar = std::max(initialAnimationDelay + baseElementAnimationDuration, initialAnimationDelay + confettiDelay);
    sequence.InsertCallback(soFar + starsAppearanceDelay, [self] {
        if (LevelCompleteBox* box = self.Get()) box->UpdateConfiguration(State::Stars);
    });
    sequence.SetTarget(this);
}

// Stages.

void LevelCompleteBox::UpdateConfiguration(State next) {
    // Both sets are switched off first and the stage then switches its own on, so an object listed
    // in both sets ends up active.
    for (const auto& object : bucksConfigObjects)
        if (object) object->SetActive(false);
    for (const auto& object : starsConfigObjects)
        if (object) object->SetActive(false);
    // Set before the colours are applied, since the sprite and the icon of the video button depend
    // on the ads state of the current stage.
    currentState = next;
    stageStarted_ = true;
    // An answer pending from the stars stage must not block the coins video.
    videoPending_ = false;
    ApplyColourScheme();
    if (next == State::Stars)
        StarsStage();
    else
        BucksStage();
}

void LevelCompleteBox::ApplyColourScheme() {
    const bool extra = type == LevelCompleteBoxType::Extra;
    if (backgroundImage) backgroundImage->SetColor(extra ? extraBackColor : defaultBackColor);
    if (headerImage) headerImage->SetColor(extra ? extraHeaderColor : defaultHeaderColor);
    if (videoButtonBack) videoButtonBack->sprite = extra ? extraVideoButtonBack : defaultVideoButtonBack;
    const AdsState state = ShowAdsState();
    // Comes after the choice between extra and default, so a free reward overrides both.
    if (state == AdsState::FreeReward && videoButtonBack) videoButtonBack->sprite = freeVideoButtonBack;
    if (VideoButton* button = videoButton.Get()) {
        // Set or cleared for each stage, so a free stars stage leaves no free coins video behind.
        button->IsFreeRewardAvailable = state == AdsState::FreeReward;
        if (Engine::Image* icon = button->VideoIcon()) icon->gameObject()->SetActive(state == AdsState::Rewarded);
    }
}

// The coins stage has separate faces for a free and a watched video; the stars stage uses one face
// for both. Whether the button shows at all is decided by the stage.
void LevelCompleteBox::ApplyVideoFace() {
    if (currentState == State::Bucks) {
        SetActive(videoButtonBucksConfig, coinsAdsState != AdsState::FreeReward);
        SetActive(freeButtonBucksConfig, coinsAdsState == AdsState::FreeReward);
        SetActive(videoButtonStarsConfig, false);
    } else {
        SetActive(videoButtonBucksConfig, false);
        SetActive(freeButtonBucksConfig, false);
        SetActive(videoButtonStarsConfig, true);
    }
}

void LevelCompleteBox::VideoInteractable(bool interactable) {
    if (VideoButton* button = videoButton.Get()) {
        // The wrapper's flag and the inner button are switched together, so that they do not
        // disagree about taking taps.
        button->IsIteractable = interactable;
        if (Engine::Button* self = button->buttonSelf.Get()) self->SetInteractable(interactable);
    }
}

void LevelCompleteBox::NoThanksInteractable(bool interactable) {
    if (noThanksButton) noThanksButton->SetInteractable(interactable);
}

void LevelCompleteBox::ResetStage(State stage) {
    VideoInteractable(false);
    NoThanksInteractable(false);
    if (videoButtonScaleBehaviour) videoButtonScaleBehaviour->SetIsEnabled(false);
    // These kills complete their tweens, which puts the end values in place. They have to come
    // before the zeroing below, or a finished fade would make the button visible again.
    if (noThanksCanvasGroup) Tw::Kill(noThanksCanvasGroup.Get(), true);
    if (noThanksButton) Tw::Kill(noThanksButton->transform(), true);
    SetScale(TransformOf(videoButton), 0.0f);
    // Just the panel of the given stage is folded up; the other one is left as it is.
    SetScale((stage == State::Stars ? shapeProgressRoot : rewardRoot).Get(), 0.0f);
    if (noThanksCanvasGroup) noThanksCanvasGroup->SetAlpha(0.0f);
}

void LevelCompleteBox::PlaceNoThanks(bool bonusesOffered) {
    // With an offer the button is a plain text refusal at its own place. Without one it becomes
    // the main button: it takes the place of the video button, reads "continue" and shows its
    // background.
    if (bonusesOffered) {
        SetText(noThanksLabel, "NO, THANKS");
        if (noThanksButton) noThanksButton->transform()->SetPosition(initialNoThanksButtonPosition);
        if (noThanksImage) SetAlpha(noThanksImage.Get(), 0.0f);
    } else {
        SetText(noThanksLabel, Tarv::ExtensionsBase::Translate("label_continue"));
        if (noThanksButton && videoButton) noThanksButton->transform()->SetPosition(videoButton->transform()->position());
        if (noThanksImage) noThanksImage->SetColor(Engine::Color::white);
    }
}

void LevelCompleteBox::StarsStage() {
    ApplyVideoFace();
    for (const auto& object : starsConfigObjects)
        if (object) object->SetActive(true);
    const bool bonuses = starsAdsState != AdsState::None;
    if (videoButton) videoButton->gameObject()->SetActive(bonuses);
    // A free reward leaves no refusal: the video button is then the only one shown, and tapping it
    // grants the bonus without an ad.
    if (noThanksButton) noThanksButton->gameObject()->SetActive(starsAdsState != AdsState::FreeReward);
    PlaceNoThanks(bonuses);

    // After the layout and before the new sequence, so that the buttons start this stage invisible
    // and untappable.
    ResetStage(State::Stars);
    const Engine::Ref<LevelCompleteBox> self(this);
    Tw::Sequence pop = Tw::NewSequence();
    for (const auto& star : stars) {
        SetAlpha(star.back.Get(), 0.0f);
        if (star.icon) SetScale(star.icon->transform(), 0.0f);
        if (star.back) pop.Insert(0.0f, Tw::DOFade(star.back.Get(), 1.0f, starsAnimationDuration));
    }
    // A reward larger than the number of star slots pops just the slots there are; the flight
    // later still credits the full reward.
    const int shown = std::min(static_cast<int>(stars.size()), starsReward);
    for (int i = 0; i < shown; ++i) {
        Engine::Image* icon = stars[i].icon.Get();
        if (icon == nullptr) continue;
        // Icons start after the backs have faded in, each one offset later than the one before:
        // with a duration of 0.3 and an offset of 0.1 they start at 0.3, 0.4 and 0.5.
        pop.Insert(starsAnimationDuration + starsAnimationTimeOffset * static_cast<float>(i),
                   Tw::DOScale(icon->transform(), Engine::Vector3::one, starsAnimationDuration)
                       .SetEase(starsScaleCurve)
                       .OnComplete([self, i] {
                           LevelCompleteBox* box = self.Get();
                           if (box == nullptr) return;
                           Support::LightPulse();
                           if (const char* sound = Numbered("Star", i)) Support::PlaySound(sound);
                           Support::PlayEffect(box->stars[i].particle.Get());
                       }));
    }
    // The flight starts from this completion, so completing the pop early creates a new sequence
    // at once. That is why CompleteAll works in rounds.
    pop.SetTarget(this).OnComplete([self] {
        if (LevelCompleteBox* box = self.Get()) box->StarsFlight();
    });
}

void LevelCompleteBox::FlyStar(Engine::Transform* from) {
    // The landing captures nothing of the box, so a star in the air can still be credited after
    // the box has closed.
    auto land = System::Action<>([] {
        Support::LightPulse();
        if (Inventory* inventory = Support::TheInventory()) inventory->AddStars(1, nullptr, {});
    });
    // With a flight controller the landing is handed to it; without one the star is credited at
    // once, so the count comes out the same.
    if (CoinsFlightController* flight = starsFlightController.Get())
        flight->ProcessCoinsAnimation(from, land);
    else
        land();
}

void LevelCompleteBox::StarsFlight() {
    ResetStage(State::Stars);
    const Engine::Ref<LevelCompleteBox> self(this);
    Tw::Sequence sequence = Tw::NewSequence();
    if (Engine::Transform* panel = shapeProgressRoot.Get())
        sequence.Insert(0.0f, Tw::DOScale(panel, Engine::Vector3::one, baseElementAnimationDuration).SetEase(scaleAnimationCurve));
    float t = baseElementAnimationDuration;
    // Taken once before any star of this flight is credited, and therefore comparable with the
    // star numbers in the loop below.
    const int k = StarsForNextShape();
    const float flightTime = starsFlightController ? starsFlightController->AnimationTime() : 0.0f;
    flownStars_ = 0;
    for (int i = 0; i < starsReward; ++i) {
        sequence.InsertCallback(t, [self] {
            LevelCompleteBox* box = self.Get();
            if (box == nullptr || box->stars.empty()) {
                if (box != nullptr) box->FlyStar(nullptr);
                return;
            }
            // Each launch takes the next slot, and the launches beyond the last slot all start
            // from the last one. With three slots and five stars the slots are 0, 1, 2, 2, 2.
            const int slot = std::min(box->flownStars_++, static_cast<int>(box->stars.size()) - 1);
            Engine::Image* icon = box->stars[slot].icon.Get();
            box->FlyStar(icon != nullptr ? icon->transform() : nullptr);
        });
        t += progressAnimationStarsTimeOffset;
        // The star that completes the price of the next shape gets time to land before the next
        // one leaves, so the shape window can pause the sequence there. With a price gap of 2, a
        // start at 0.3, an offset of 0.2 and a flight of 1, three stars leave at 0.3, 0.5 and 1.7.
        if (i + 1 == k) t += flightTime;
    }
    if (starsAdsState != AdsState::None) {
        if (Engine::Transform* video = TransformOf(videoButton))
            sequence.Insert(t + baseElementAnimationTimeOffset,
                            Tw::DOScale(video, Engine::Vector3::one, baseElementAnimationDuration)
                                .SetEase(scaleAnimationCurve)
                                .OnComplete([self] {
                                    LevelCompleteBox* box = self.Get();
                                    if (box == nullptr || !box->videoButton) return;
                                    box->videoButton->Init(AdModule::RewardedVideo, "complete_stars",
                                                           System::Action<>::Bind<&LevelCompleteBox::OnVideoClick>(self));
                                    // Tappable only after it has reached full size and knows its
                                    // placement.
                                    box->VideoInteractable(true);
                                    if (box->videoButtonScaleBehaviour) box->videoButtonScaleBehaviour->SetIsEnabled(true);
                                }));
        // Holds the refusal back until the video button has grown and noThanksButtonDelay has
        // passed; with nothing offered the button appears without this wait.
        t = t + baseElementAnimationTimeOffset + baseElementAnimationDuration + noThanksButtonDelay;
    }
    if (noThanksCanvasGroup) sequence.Insert(t, Tw::DOFade(noThanksCanvasGroup.Get(), 1.0f, baseElementAnimationDuration));
    sequence.InsertCallback(t, [self] {
        // The video may have been tapped during the delay. The refusal then stays off until the
        // answer, or the player could leave the stage while the ad is running.
        if (LevelCompleteBox* box = self.Get(); box != nullptr && !box->videoPending_) box->NoThanksInteractable(true);
    });
    sequence.SetTarget(this);
}

void LevelCompleteBox::BucksStage() {
    ApplyVideoFace();
    for (const auto& object : bucksConfigObjects)
        if (object) object->SetActive(true);
    // Applied a second time because the loop above may have switched on a face that belongs to the
    // other kind of video.
    ApplyVideoFace();
    const bool offered = coinsAdsState != AdsState::None;
    if (videoButton) videoButton->gameObject()->SetActive(offered);
    if (noThanksButton) noThanksButton->gameObject()->SetActive(coinsAdsState != AdsState::FreeReward);
    PlaceNoThanks(offered);
    SetText(bucksRewardText, std::to_string(bucksReward));
    // The label shows the whole payment and not the extra: a reward of 20 with a multiplier of 3
    // reads 60, which is what OnVideoResult pays.
    SetText(bucksVideoRewardText, std::to_string(bucksReward * BucksMultiplier()));
    SetText(bucksFreeRewardText, std::to_string(bucksReward * BucksMultiplier()));

    ResetStage(State::Bucks);
    const Engine::Ref<LevelCompleteBox> self(this);
    Tw::Sequence sequence = Tw::NewSequence();
    if (Engine::Transform* panel = rewardRoot.Get())
        sequence.Insert(0.0f, Tw::DOScale(panel, Engine::Vector3::one, baseElementAnimationDuration));
    // The buttons wait until the reward panel has grown. Without an offer the continue button
    // fades in right then.
    float t = baseElementAnimationDuration;
    if (offered) {
        if (Engine::Transform* video = TransformOf(videoButton))
            sequence.Insert(t, Tw::DOScale(video, Engine::Vector3::one, baseElementAnimationDuration)
                                   .SetEase(scaleAnimationCurve)
                                   .OnComplete([self] {
                                       LevelCompleteBox* box = self.Get();
                                       if (box == nullptr || !box->videoButton) return;
                                       box->videoButton->Init(AdModule::RewardedVideo, "complete_bucks",
                                                              System::Action<>::Bind<&LevelCompleteBox::OnVideoClick>(self));
                                       box->VideoInteractable(true);
                                       if (box->videoButtonScaleBehaviour) box->videoButtonScaleBehaviour->SetIsEnabled(true);
                                   }));
        t += baseElementAnimationDuration + noThanksButtonDelay;
    }
    if (noThanksCanvasGroup) sequence.Insert(t, Tw::DOFade(noThanksCanvasGroup.Get(), 1.0f, baseElementAnimationDuration));
    sequence.InsertCallback(t, [self] {
        if (LevelCompleteBox* box = self.Get(); box != nullptr && !box->videoPending_) box->NoThanksInteractable(true);
    });
    sequence.SetTarget(this);
}

// Taps and answers.

void LevelCompleteBox::OnVideoClick() {
    // Before the stars stage nothing is offered yet; a tap then would end a stage not begun.
    if (!stageStarted_ || videoPending_ || IsClosed()) return;
    Support::PlaySound("ClickButtons");
    NoThanksInteractable(false);
    // Set before an answer can arrive, because a free reward or a missing manager is answered
    // within this very call.
    videoPending_ = true;
    // Anything but a rewarded ad counts as watched and grants the bonus straight away.
    if (ShowAdsState() != AdsState::Rewarded) {
        OnVideoResult(AdActionResultType::Success);
        return;
    }
    const auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) {
        // Takes the same way as a failed ad, which gives the player the no-thanks button back.
        OnVideoResult(AdActionResultType::NotAvailable);
        return;
    }
    const Engine::Ref<LevelCompleteBox> self(this);
    // The stage is remembered with the request. An answer that arrives after the box has moved on
    // is dropped; otherwise a stars video could pay out coins.
    const State asked = currentState;
    manager->TryShowAdByModule(AdModule::RewardedVideo, VideoPlacement(),
                               ResultCallback([self, asked](AdActionResultType result) {
                                   LevelCompleteBox* box = self.Get();
                                   if (box != nullptr && box->currentState == asked) box->OnVideoResult(result);
                               }));
}

void LevelCompleteBox::OnVideoResult(AdActionResultType result) {
    if (result != AdActionResultType::Success) {
        // Clearing the flag lets the player try the video again or refuse. The message box appears
        // for a missing connection alone; other failures just restore the buttons.
        videoPending_ = false;
        NoThanksInteractable(true);
        if (videoButton) videoButton->Reset();
        if (result == AdActionResultType::NoInternet)
            if (UIManager* ui = Support::TheUI(); ui != nullptr && ui->Messages)
                ui->Messages->ShowInfoBox("No video available", System::Action<>([] {}));
        ApplyVideoFace();
        return;
    }
    // The bonus excludes the reward itself, which is added again when paying. For 20 coins an
    // Extra level adds 80 and pays 100; a multiplier of 3 adds 40 and pays 60.
    if (currentState == State::Stars)
        bonusStarsReward = 3;
    else
        bonusBucksReward = type == LevelCompleteBoxType::Extra ? bucksReward * 4
                                                               : bucksReward * (abTestData.videoCoinsMultiplierOnComplete - 1);
    SetText(bucksRewardText, std::to_string(bucksReward + bonusBucksReward));
    // The bonus is granted once, so its button goes away for the rest of the stage.
    if (videoButton) videoButton->gameObject()->SetActive(false);
    if (currentState == State::Stars) {
        BonusStars();
        return;
    }
    NoThanksInteractable(false);
    // Reward and bonus are paid in one sum. The refusal path pays the bare reward and checks
    // bonusBucksReward so as not to pay it on top.
    PayCoins(bucksReward + bonusBucksReward, true);
}

void LevelCompleteBox::BonusStars() {
    const Engine::Ref<LevelCompleteBox> self(this);
    Tw::Sequence sequence = Tw::NewSequence();
    // The same pause for a completed shape as in StarsFlight, counted anew because the earlier
    // stars may have changed the gap.
    const int k = StarsForNextShape();
    const float flightTime = starsFlightController ? starsFlightController->AnimationTime() : 0.0f;
    float t = 0.0f;
    for (int i = 0; i < bonusStarsReward; ++i) {
        sequence.InsertCallback(t, [self, i] {
            LevelCompleteBox* box = self.Get();
            if (box == nullptr) return;
            if (const char* sound = Numbered("StarMini", i)) Support::PlaySound(sound);
            box->FlyStar(box->videoButtonStarsIconRoot.Get());
        });
        t += progressAnimationStarsTimeOffset * static_cast<float>(i);
        if (i + 1 == k) t += flightTime;
    }
    // The duration is read after the star callbacks have been inserted, so the move to the coins
    // comes autoCloseDelay after the end of what the sequence holds.
    sequence.InsertCallback(sequence.Duration() + autoCloseDelay, [self] {
        if (LevelCompleteBox* box = self.Get()) box->MoveOn(State::Stars);
    });
    sequence.SetTarget(this);
}

void LevelCompleteBox::PayCoins(int amount, bool video) {
    Inventory* inventory = Support::TheInventory();
    const Engine::Ref<LevelCompleteBox> self(this);
    const int sum = amount;
    // Runs once the coins are in: it waits claimDelay so that the new amount can be seen, then
    // moves on. It does nothing when the box is gone.
    auto paid = System::Action<>([self, video, sum] {
        LevelCompleteBox* box = self.Get();
        if (box == nullptr) return;
        Support::LightPulse();
        Tw::Sequence wait = Tw::NewSequence();
        wait.AppendInterval(box->claimDelay).AppendCallback([self] {
            if (LevelCompleteBox* later = self.Get()) later->MoveOn(State::Bucks);
        });
        // Targeted at the box like the stage sequences, so it is paused, completed or killed
        // together with them.
        wait.SetTarget(box);
        if (!video)
            if (Env* env = Env::Instance()) env->SendResultWindow("win", "close", sum, 0);
    });
    // Without an inventory nothing is paid, but the callback still runs; the box would otherwise
    // stay open for good.
    if (inventory == nullptr) {
        paid();
    } else {
        inventory->AddBucks(amount, bucksIconRoot.Get(), paid, "reward", std::string("level_complete"));
    }
    // The video payment is reported as soon as it is requested, the plain one from the callback
    // above, so each payment sends one report or the other.
    if (video)
        if (Env* env = Env::Instance()) env->SendResultWindow("win", "get_x2", sum, 0);
}

void LevelCompleteBox::OnNoThanksClick() {
    if (IsClosed() || (noThanksButton && !noThanksButton->interactable())) return;
    Support::PlaySound("ClickButtons");
    VideoInteractable(false);
    NoThanksInteractable(false);
    // Noted before the tweens are completed, as completing them may already carry the box into the
    // next stage.
    const State clicked = currentState;
    // Completing instead of killing lets the callbacks still due run, such as the launch of the
    // remaining stars. It stops as soon as the stage has changed.
    CompleteAll(this, [this, clicked] { return currentState != clicked; });
    if (noThanksCanvasGroup) noThanksCanvasGroup->SetAlpha(0.0f);
    // Refusing the coins video still pays the plain reward. It is skipped when a bonus payment was
    // made or the stage is already over.
    if (clicked == State::Bucks && currentState == State::Bucks && bonusBucksReward == 0 && !movedOnFromBucks_) {
        PayCoins(bucksReward, false);
        return;
    }
    // Has no effect if the completion above has moved on already, since MoveOn compares the
    // clicked stage with the current one.
    MoveOn(clicked);
}

// Moving on and the hand-over.

void LevelCompleteBox::MoveOn(State from) {
    // A caller speaking for a stage that is over is ignored. When a tap and the end of the bonus
    // sequence both ask to leave the stars, the second finds the state at Bucks and returns.
    if (from != currentState) return;
    bool& moved = from == State::Stars ? movedOnFromStars_ : movedOnFromBucks_;
    if (moved) return;
    // Set before anything is started. There is no state after Bucks, so this flag is what keeps a
    // second call from showing another ad and handing over again.
    moved = true;
    if (from == State::Stars) {
        Support::PlaySound("ConfettiDrop");
        Support::PlayEffect(transitionalConfetti.Get());
        UpdateConfiguration(State::Bucks);
        return;
    }
    const auto manager = Modules::General::Services::AdvertisingManager();
    const Engine::Ref<LevelCompleteBox> self(this);
    if (!manager) {
        AfterResult();
        return;
    }
    // As with the first interstitial, any result leads on, so a failed ad cannot hold the player
    // here.
    manager->TryShowAdByModule(AdModule::Interstitial, "AfterResult", ResultCallback([self](AdActionResultType) {
                                   if (LevelCompleteBox* box = self.Get()) box->AfterResult();
                               }));
}

void LevelCompleteBox::AfterResult() {
    const Engine::Ref<LevelCompleteBox> self(this);
    AutonomousTimer::Create(0.0f, System::Action<>([self] {
                                if (LevelCompleteBox* box = self.Get()) box->HandOver();
                            }));
}

void LevelCompleteBox::HandOver() {
    Inventory* inventory = Support::TheInventory();
    // The prize is fetched whether or not the chests are shown, and may be null; it goes to the
    // chests window as it is.
    std::shared_ptr<ContentAsset> prize =
        inventory != nullptr && inventory->Delivery ? inventory->Delivery->GetPrize(true) : nullptr;
    Engine::Debug::Log("Prize for chests: " + (prize ? prize->Name : std::string()));
    const Engine::Ref<LevelCompleteBox> self(this);
    // The chests need at least three keys and the test setting; otherwise the box closes directly
    // through the overlay.
    if (inventory != nullptr && inventory->Keys() > 2 && abTestData.isNeedShowKeysChests) {
        if (chestsShow || handedOver_) return;
        // Both flags are set before the overlay starts, so a second call during the transition
        // returns. handedOver_ is shared with the direct way below, which keeps the two from both
        // closing the box.
        chestsShow = handedOver_ = true;
        Support::UnderOverlay(this, [self, prize] {
            LevelCompleteBox* box = self.Get();
            if (box == nullptr) return;
            UIManager* ui = Support::TheUI();
            auto closed = System::Action<>([self] {
                // The way back runs under the overlay a second time, and the handle is looked up
                // at each step because the box may go away between them.
                if (LevelCompleteBox* after = self.Get())
                    Support::UnderOverlay(after, [self] {
                        if (LevelCompleteBox* last = self.Get()) last->CloseAndHide();
                    });
            });
            // Without a nine-chests box its close callback runs at once.
            if (ui == nullptr || !ui->Messages)
                box->CloseAndHide();
            else
                ui->Messages->ShowChests(closed, prize, box->mrContext);
        });
        return;
    }
    if (handedOver_) return;
    handedOver_ = true;
    Support::ThroughOverlay(this, [self] {
        if (LevelCompleteBox* box = self.Get()) box->CloseAndHide();
    });
}

void LevelCompleteBox::CloseAndHide() {
    // Callback and context are taken into locals before Close, which may end the box; nothing
    // below touches a member. Clearing onHide makes a second call close without notifying again.
    auto callback = std::move(onHide);
    onHide = {};
    std::shared_ptr<MetagameRoomContext> context = mrContext;
    Close();
    if (callback) callback(context);
}

void LevelCompleteBox::OnShapeReceived(std::string name) {
    const Engine::Ref<LevelCompleteBox> self(this);
    Support::UnderOverlay(this, [self, name] {
        LevelCompleteBox* box = self.Get();
        if (box == nullptr) return;
        // Halts the star flight and the buttons while the shape window is open. Each way out of
        // here has to reach onGet, which sets the tweens going again.
        Tw::Pause(box);
        const ContentManager* content = Support::TheContent();
        const auto* found = content != nullptr ? content->GetItem(ContentAsset::AssetType::Shape, name) : nullptr;
        ContentItemInfo info;
        if (found != nullptr) {
            info = found->Info;
        } else {
            // An item unknown to the content is still shown under the received name and as a
            // shape.
            info.Name = name;
            info.AssetType = ContentAsset::AssetType::Shape;
        }
        // A shared copy of its own, because the callback may run long after this function has
        // returned and its locals are gone.
        auto taken = std::make_shared<const ContentItemInfo>(info);
        const bool known = found != nullptr;
        auto onGet = System::Action<>([self, taken, known] {
            LevelCompleteBox* later = self.Get();
            if (later == nullptr) return;
            Tw::Play(later);
            // Just an item found in the content is recorded as the last one received; the
            // makeshift description above is for display alone.
            if (known && later->mrContext) later->mrContext->LastItemReceived = taken;
        });
        UIManager* ui = Support::TheUI();
        // With no window to wait for, the callback runs right away; otherwise the paused sequence
        // would stand still.
        if (ui == nullptr || !ui->Messages)
            onGet();
        else
            ui->Messages->ShowContentReceive(info, onGet);
    });
}

}  // namespace Code
