/*
 * Runs the timed offer to continue after a failed level, ending in exactly one of two outcomes:
 * continue or abort. Init stores the callbacks and sets the countdown, which OnUpdate drains and
 * shows as a changing picture. Running out of time or tapping no-thanks aborts, while the continue
 * tap stops the clock and asks for a rewarded video whose result picks the outcome. The shared
 * decided_ flag makes the first outcome final, so late ad answers, taps and ticks do nothing.
 */
#include "game/metagame/LevelFailedBox.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/contracts/IAdvertisingManager.h"
#include "framework/core/locator/Services.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/Env.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"

namespace Code {

namespace Tw = Engine::Tween;
namespace Support = RewardBoxSupport;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;

// Copies only the template references and tuning values. Score, callbacks, countdown and decision
// belong to one showing and are left out, so Init must supply them for the copy.
LevelFailedBox::LevelFailedBox(const LevelFailedBox& other)
    : UIMessageBox(other),
      texts(other.texts),
      counterImage(other.counterImage),
      continueButton(other.continueButton),
      noThanksButton(other.noThanksButton),
      noThanksGroup(other.noThanksGroup),
      counterSprites(other.counterSprites),
      counterBounceCurve(other.counterBounceCurve),
      counterBounceDuration(other.counterBounceDuration),
      noThanksDelay(other.noThanksDelay),
      noThanksFadeDuration(other.noThanksFadeDuration),
      completionFontColor(other.completionFontColor) {}

void LevelFailedBox::OnCreate() {
    UIMessageBox::OnCreate();
    for (const auto& text : texts)
        if (text) text->SetColor(completionFontColor);
    const Engine::Ref<LevelFailedBox> self(this);
    if (continueButton)
        continueButton->onClick.AddListener(System::Action<>::Bind<&LevelFailedBox::OnContinueClick>(self));
    if (noThanksButton)
        noThanksButton->onClick.AddListener(System::Action<>::Bind<&LevelFailedBox::OnNoThanksClick>(self));
}

void LevelFailedBox::Init(int scoreValue, int bestScoreValue, System::Action<> onContinueValue,
                          System::Action<> onAbortValue) {
    score = scoreValue;
    bestScore = bestScoreValue;
    onContinue = std::move(onContinueValue);
    onAbort = std::move(onAbortValue);
    // One second per sprite: five sprites give a five-second countdown. With no sprites the timer
    // starts at zero, and OnUpdate then never aborts by itself.
    currentTimer = static_cast<float>(counterSprites.size());
    if (noThanksButton) noThanksButton->gameObject()->SetActive(false);
    if (noThanksGroup) noThanksGroup->SetAlpha(0.0f);
}

void LevelFailedBox::OnUpdate() {
    UIMessageBox::OnUpdate();
    if (!isTimerEnabled || currentTimer <= 0.0f || decided_) return;
    currentTimer -= Engine::Time::deltaTime();
    UpdateCounter(currentTimer);
    if (currentTimer <= 0.0f) Abort();
}

void LevelFailedBox::UpdateCounter(float time) {
    if (counterSprites.empty()) return;
    const int last = static_cast<int>(counterSprites.size()) - 1;
    // Truncation picks the sprite by whole seconds left, and the clamp covers both ends. With five
    // sprites, 5.0 to 4.0 gives index 4, 3.7 gives 3, and anything below 1 gives 0, even a
    // slightly negative last tick.
    const int index = static_cast<int>(std::clamp(time, 0.0f, static_cast<float>(last)));
    if (index == currentCounter) return;
    currentCounter = index;
    Engine::Image* image = counterImage.Get();
    if (image == nullptr) return;
    image->sprite = counterSprites[index];
    // Ends the previous bounce first, so that two tweens never drive the same scale. The new
    // sprite then opens from zero height.
    Tw::Kill(image->transform(), false);
    image->transform()->SetLocalScale({1.0f, 0.0f, 1.0f});
    Tw::DOScale(image->transform(), Engine::Vector3::one, counterBounceDuration).SetEase(counterBounceCurve);
}

void LevelFailedBox::OnContinueClick() {
    if (decided_ || !isTimerEnabled) return;
    Support::PlaySound("ClickButtons");
    // Freezes the countdown so it can't abort while the video is pending; it also makes a second
    // tap return early.
    isTimerEnabled = false;
    if (continueButton) continueButton->SetInteractable(false);
    const auto manager = Modules::General::Services::AdvertisingManager();
    if (!manager) {
        OnVideoResult(AdActionResultType::NotAvailable);
        return;
    }
    manager->TryShowAdByModule(AdModule::RewardedVideo, "fail_continue",
                               Modules::General::Abstraction::IAdvertisingManager::ResultCallback::Bind<
                                   &LevelFailedBox::OnVideoResult>(Engine::Ref<LevelFailedBox>(this)));
}

void LevelFailedBox::OnVideoResult(AdActionResultType result) {
    if (decided_) return;
    if (result == AdActionResultType::Success) {
        Continue();
        return;
    }
    // The abort waits for the info box's callback here. If that box can't be shown, control falls
    // through to abort at once, so the player is not left stuck.
    if (result == AdActionResultType::NoInternet) {
        UIManager* ui = Support::TheUI();
        if (ui != nullptr && ui->Messages &&
            ui->Messages->ShowInfoBox(Tarv::ExtensionsBase::Translate("label_no_video"),
                                      System::Action<>::Bind<&LevelFailedBox::Abort>(Engine::Ref<LevelFailedBox>(this))) !=
                nullptr)
            return;
    }
    Abort();
}

void LevelFailedBox::OnNoThanksClick() {
    if (decided_) return;
    Support::PlaySound("ClickButtons");
    Abort();
}

void LevelFailedBox::Continue() {
    decided_ = true;
    // Both callbacks leave the members before the call, so the box keeps neither and code
    // re-entering it finds the decision already made.
    System::Action<> callback = std::move(onContinue);
    onContinue = {};
    onAbort = {};
    if (callback) callback();
    Close();
    // Raised after the callback and the close, so both still see the previous count.
    Env::continues += 1;
}

void LevelFailedBox::Abort() {
    if (decided_) return;
    decided_ = true;
    System::Action<> callback = std::move(onAbort);
    onAbort = {};
    onContinue = {};
    if (callback) callback();
    Close();
}

void LevelFailedBox::Close() {
    if (IsClosed()) return;
    UIMessageBox::Close();
    if (Env* env = Env::Instance()) env->SendResultWindow("lose", "close", 0, 0);
}

void LevelFailedBox::OnDestroy() {
    Tw::Kill(this, false);
    // The bounce tween targets the image's transform, not the box, so killing the box's own tweens
    // doesn't cover it.
    if (Engine::Image* image = counterImage.Get()) Tw::Kill(image->transform(), false);
    UIMessageBox::OnDestroy();
}

}  // namespace Code
