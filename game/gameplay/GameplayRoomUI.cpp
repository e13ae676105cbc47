/*
 * Drives the level screen from its creation to the hand-off to the metagame room. OnCreate
 * registers the screen and its buttons, OnStart subscribes to the controller, the press area, the
 * ads and the background notice, and Unsubscribe takes the OnStart subscriptions back. Presses and
 * controller events share the hold timer and its flag, which decide when the finishing hint
 * returns. An ending comes from CompleteLevel or OnQuitButton, whichever sets levelEnded_ first. A
 * quit goes straight to GoToMetagame, while a completion passes through an overlay and a result
 * box, whose close callback calls it.
 */
#include "game/gameplay/GameplayRoomUI.h"

#include <string>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/locator/Services.h"
#include "framework/core/native/QxApplicationStateRegister.h"
#include "game/gameplay/CoinsBoxProgressController.h"
#include "game/gameplay/FeverUIHelper.h"
#include "game/gameplay/GameplayComboBonusView.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/gameplay/LevelAsset.h"
#include "game/gameplay/Score.h"
#include "game/gameplay/Valve.h"
#include "game/metagame/OptionsPanel.h"
#include "game/shell/AudioKeys.h"
#include "game/shell/BalanceDataProvider.h"
#include "game/shell/CustomButton.h"
#include "game/shell/Env.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/LevelIndexSource.h"
#include "game/shell/MetagameRoom.h"
#include "game/shell/MetagameRoomContext.h"
#include "game/shell/ProgressBarController.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SoundHelper.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessages.h"
#include "game/shell/UIOverlay.h"
#include "runtime/Delegate.h"
#include "runtime/MainThread.h"

namespace Code {
namespace {

using State = GameplayController::GameplayState;
using Modules::General::Abstraction::AdModule;

const Engine::Color kOverlayColor(0.1607f, 0.5921f, 0.9568f, 1.0f);

// Null while the environment or its room manager is absent, so callers test the result.
GameplayRoom* CurrentGameplayRoom() {
    Env* env = Env::Instance();
    return env != nullptr && env->Rooms ? env->Rooms->GameplayRoom() : nullptr;
}

// Looked up again at every call, since the room can change between frames and callbacks; null when
// there is no room or the room has no controller.
GameplayController* Controller() {
    GameplayRoom* room = CurrentGameplayRoom();
    return room != nullptr ? room->Controller.Get() : nullptr;
}

SoundHelper* Sound() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Sound.get() : nullptr;
}

void PlayClick() {
    if (SoundHelper* sound = Sound()) sound->PlaySound(AudioKeys::UI::Click, false);
}

// Null without an environment or a UI manager. The result boxes then give way to a direct
// GoToMetagame, which itself needs an overlay to switch rooms.
UIOverlay* Overlay() {
    Env* env = Env::Instance();
    return env != nullptr && env->UI ? env->UI->Overlay.get() : nullptr;
}

UIMessages* Messages() {
    Env* env = Env::Instance();
    return env != nullptr && env->UI ? env->UI->Messages.get() : nullptr;
}

// The copy a result hands on: its result, the received item and the delivered box.
std::shared_ptr<MetagameRoomContext> Handed(MetagameRoomContext::GameplaySessionResult result,
                                            const MetagameRoomContext& from) {
    // Builds a new context so that the source keeps its own result. ShowCompleteBox relies on
    // this: the box may get CompletedExtraLevel while the room later gets Completed with the same
    // item and box colours.
    auto context = std::make_shared<MetagameRoomContext>(result, from.LastItemReceived);
    context->TypeOfDeliveredObject = from.TypeOfDeliveredObject;
    context->DeliveredObjectColor1 = from.DeliveredObjectColor1;
    context->DeliveredObjectColor2 = from.DeliveredObjectColor2;
    return context;
}

}  // namespace

// True from the first background notice until the posted clear has run, so a burst of notices
// posts one task.
std::atomic<bool> GameplayRoomUI::touchClearPending_{false};

// Copies the editor references and the hint delay. The timer, the score, the end flags and the
// subscriptions keep their defaults, so a copy starts as a fresh level and never removes listeners
// its source added. A new editor field has to be added to this list, or copies lose it.
GameplayRoomUI::GameplayRoomUI(const GameplayRoomUI& other)
    : Component(other),
      _gamePanel(other._gamePanel),
      _optionsPanel(other._optionsPanel),
      _optionsButton(other._optionsButton),
      _quitButton(other._quitButton),
      _backgroundButton(other._backgroundButton),
      _level(other._level),
      _progressFill(other._progressFill),
      _progressBarController(other._progressBarController),
      _coinsBoxProgressController(other._coinsBoxProgressController),
      _holdToRoot(other._holdToRoot),
      _holdToPlayLabel(other._holdToPlayLabel),
      _holdToDecorateLabel(other._holdToDecorateLabel),
      _holdToDelay(other._holdToDelay),
      feverUI(other.feverUI),
      comboBonusView(other.comboBonusView) {}

void GameplayRoomUI::OnCreate() {
    Component::OnCreate();
    if (GameplayRoom* room = CurrentGameplayRoom()) room->OnUILoaded(this);
    const Engine::Ref<GameplayRoomUI> self(this);
    if (Engine::Button* options = _optionsButton.Get())
        options->onClick.AddListener(System::Action<>::Bind<&GameplayRoomUI::OnOptionsButton>(self));
    if (Engine::Button* quit = _quitButton.Get())
        quit->onClick.AddListener(System::Action<>::Bind<&GameplayRoomUI::OnQuitButton>(self));
}

void GameplayRoomUI::OnStart() {
    Component::OnStart();
    const BalanceDataProvider* balance = BalanceDataProvider::Instance().get();
    // The bar is hidden only when the balance is there and says disabled; with no balance data it
    // stays as built.
    if (CoinsBoxProgressController* piggy = _coinsBoxProgressController.Get();
        piggy != nullptr && balance != nullptr && !balance->IsCoinsBoxEnabled())
        piggy->gameObject()->SetActive(false);

    const Engine::Ref<GameplayRoomUI> self(this);
    GameplayController* controller = Controller();
    if (controller != nullptr) {
        // Kept so that Unsubscribe reaches the controller subscribed to here, even when the room
        // no longer returns it.
        controller_ = controller;
        controller->CompleteLevel.Add(
            System::Action<std::shared_ptr<MetagameRoomContext>>::Bind<&GameplayRoomUI::CompleteLevel>(self));
        controller->OnReadyToDecorate.Add(System::Action<>::Bind<&GameplayRoomUI::OnReadyToDecorate>(self));
        controller->OnReadyToFinalize.Add(System::Action<>::Bind<&GameplayRoomUI::OnReadyToFinalize>(self));
        controller->OnFinalized.Add(System::Action<>::Bind<&GameplayRoomUI::OnFinalized>(self));
        // Shared with the controller; OnQuitButton prefers it as the source of the progress it
        // reports.
        _score = controller->Score;
    }

    // The index counts from 0 and the label from 1, so index 4 is shown as 5.
    if (Engine::Text* label = _level.Get())
        label->SetText(Tarv::ExtensionsBase::Translate("label_level") +
                       std::to_string(LevelIndexSource::CurrentLevelIndex() + 1));

    if (const LevelAsset* level = controller != nullptr ? controller->CurrentLevelAsset() : nullptr) {
        if (ProgressBarController* bar = _progressBarController.Get()) bar->InitProgressBar(level->Icon, level->BaseUIColor);
        if (Engine::Image* fill = _progressFill.Get()) fill->SetColor(level->BaseUIColor);
    }

    // Press tests whether this root is active, so showing it here is what lets the first press
    // start the level.
    if (Engine::Transform* hints = _holdToRoot.Get()) hints->gameObject()->SetActive(true);
    if (Engine::Transform* play = _holdToPlayLabel.Get()) play->gameObject()->SetActive(true);
    if (Engine::Text* decorate = _holdToDecorateLabel.Get()) decorate->gameObject()->SetActive(false);

    if (CustomButton* area = _backgroundButton.Get()) {
        area->PointerDown.Add(System::Action<>::Bind<&GameplayRoomUI::Press>(self));
        area->PointerUp.Add(System::Action<>::Bind<&GameplayRoomUI::Release>(self));
    }

    // The manager itself is kept, so the listener is later removed from the same object that took
    // it, whatever the service lookup returns by then.
    if ((adsSubscribed_ = Modules::General::Services::AdvertisingManager()))
        adsSubscribed_->OnAdClick().Add(System::Action<AdModule>::Bind<&GameplayRoomUI::OnAdClick>(self));
    // The handler is a static function and holds no screen. The flag set after it tells
    // Unsubscribe that there is something to remove.
    Modules::General::QxApplicationStateRegister::AddOnApplicationEnteredBackground(
        System::Action<bool>(&GameplayRoomUI::OnApplicationEnteredBackground));
    backgroundSubscribed_ = true;

    if (Env* env = Env::Instance()) env->SendStart();
    // A static count that outlives the screen, so it is set back for each level started.
    Env::continues = 0;
}

void GameplayRoomUI::OnDestroy() {
    Unsubscribe();
    Component::OnDestroy();
}

// Removes what OnStart added by building the same delegates again, so a listener added there needs
// its twin here. The controller, ads and background parts each check their own record, and a
// screen destroyed before OnStart skips them.
void GameplayRoomUI::Unsubscribe() {
    if (CustomButton* area = _backgroundButton.Get()) {
        area->PointerDown.Remove(System::Action<>::Bind<&GameplayRoomUI::Press>(this));
        area->PointerUp.Remove(System::Action<>::Bind<&GameplayRoomUI::Release>(this));
    }
    if (GameplayController* controller = controller_.Get()) {
        controller->CompleteLevel.Remove(
            System::Action<std::shared_ptr<MetagameRoomContext>>::Bind<&GameplayRoomUI::CompleteLevel>(this));
        controller->OnReadyToDecorate.Remove(System::Action<>::Bind<&GameplayRoomUI::OnReadyToDecorate>(this));
        controller->OnReadyToFinalize.Remove(System::Action<>::Bind<&GameplayRoomUI::OnReadyToFinalize>(this));
        controller->OnFinalized.Remove(System::Action<>::Bind<&GameplayRoomUI::OnFinalized>(this));
    }
    if (adsSubscribed_) {
        adsSubscribed_->OnAdClick().Remove(System::Action<AdModule>::Bind<&GameplayRoomUI::OnAdClick>(this));
        adsSubscribed_.reset();
    }
    if (backgroundSubscribed_) {
        Modules::General::QxApplicationStateRegister::RemoveOnApplicationEnteredBackground(
            System::Action<bool>(&GameplayRoomUI::OnApplicationEnteredBackground));
        backgroundSubscribed_ = false;
    }
}

void GameplayRoomUI::OnUpdate() {
    Component::OnUpdate();
    if (_isHoldToTimerActive) {
        _holdToTimer += Engine::Time::deltaTime();
        HoldToTimerCheck();
    }
    // The bar follows the controller only during active play, so it stands still while the options
    // panel has the level paused.
    GameplayController* controller = Controller();
    if (GameplayController::IsGameplayActive() && controller != nullptr && controller->levelProgressAvailable)
        if (Engine::Image* fill = _progressFill.Get()) fill->SetFillAmount(controller->GetLevelProgress());
}

void GameplayRoomUI::HoldToTimerCheck() {
    GameplayController* controller = Controller();
    const bool finishing = controller != nullptr && (controller->State == State::FinishingSupplying ||
                                                     controller->State == State::FinishingAnimation);
    if (finishing && _holdToTimer < _holdToDelay) return;
    if (finishing) {
        if (Engine::Transform* hints = _holdToRoot.Get()) hints->gameObject()->SetActive(true);
        if (Engine::Transform* play = _holdToPlayLabel.Get()) play->gameObject()->SetActive(false);
        if (Engine::Text* decorate = _holdToDecorateLabel.Get()) decorate->gameObject()->SetActive(true);
    }
    _holdToTimer = 0.0f;
    _isHoldToTimerActive = false;
}

// A finger already down needs no hint, so the event is dropped; Release starts the timer itself
// during FinishingSupplying.
void GameplayRoomUI::OnReadyToDecorate() {
    GameplayController* controller = Controller();
    if (controller != nullptr && controller->UserTouchGameplay) return;
    if (Engine::Text* decorate = _holdToDecorateLabel.Get())
        decorate->SetText(Tarv::ExtensionsBase::Translate("label_hold_to_decorate"));
    _holdToTimer = 0.0f;
    _isHoldToTimerActive = true;
}

// Reuses the decorate label with another text and, unlike OnReadyToDecorate, does not look at the
// touch: the hint is due after the delay even under a held finger.
void GameplayRoomUI::OnReadyToFinalize() {
    if (Engine::Text* decorate = _holdToDecorateLabel.Get())
        decorate->SetText(Tarv::ExtensionsBase::Translate("label_tap_to_finalize"));
    _holdToTimer = 0.0f;
    _isHoldToTimerActive = true;
}

void GameplayRoomUI::OnFinalized() {
    if (Engine::Transform* hints = _holdToRoot.Get()) hints->gameObject()->SetActive(false);
    _holdToTimer = 0.0f;
    _isHoldToTimerActive = false;
    // Stays set for the rest of the screen's life here, so Press no longer arms the hint timer
    // once the finalizing is done.
    _isFinilizing = true;
}

void GameplayRoomUI::Press() {
    GameplayController* controller = Controller();
    Engine::Transform* hints = _holdToRoot.Get();
    // A press hides whichever hint is showing, but starts the level only in state Process. During
    // the finishing the same press just clears the decorate hint.
    if (hints != nullptr && hints->gameObject()->activeSelf()) {
        hints->gameObject()->SetActive(false);
        if (controller != nullptr && controller->State == State::Process) {
            if (Engine::GameObject* panel = _gamePanel.Get()) panel->SetActive(true);
            controller->StartGame();
        }
    }
    // Each press restarts the wait from 0. In FinishingAnimation it also arms the timer, so the
    // hint returns even while the finger stays down; in FinishingSupplying it stops the timer, and
    // Release arms it again.
    _holdToTimer = 0.0f;
    _isHoldToTimerActive = !_isFinilizing && controller != nullptr && controller->State == State::FinishingAnimation;
    if (controller != nullptr) controller->UserTouchGameplay = true;
}

void GameplayRoomUI::Release() {
    GameplayController* controller = Controller();
    if (controller == nullptr) return;
    controller->UserTouchGameplay = false;
    // With the default delay of 1.0 the hint is back about a second after the finger lifts, unless
    // another press comes first.
    if (controller->State == State::FinishingSupplying) {
        _holdToTimer = 0.0f;
        _isHoldToTimerActive = true;
    }
}

// Clears the touch when the app leaves the foreground, because the release of a finger lifted
// outside the app may never reach Release and the touch would stay set. The return to the
// foreground, passed as false, changes nothing.
void GameplayRoomUI::OnApplicationEnteredBackground(bool entered) {
    if (!entered) return;
    // The notification may come on any thread: the controller is reached on the main thread.
    if (!touchClearPending_.exchange(true)) System::MainThread::Post(&GameplayRoomUI::ClearTouchAfterBackground);
}

void GameplayRoomUI::ClearTouchAfterBackground() {
    // Takes the mark before touching the controller, so a notice that arrives from now on posts a
    // new task. The controller is looked up at this moment and may be gone with its room.
    if (!touchClearPending_.exchange(false)) return;
    if (GameplayController* controller = Controller()) controller->UserTouchGameplay = false;
}

// Clicks reported by other ad modules do not pause the level.
void GameplayRoomUI::OnAdClick(AdModule module) {
    if (module == AdModule::Banner) PauseForClick();
}

void GameplayRoomUI::OnBillboardClick() { PauseForClick(); }

// Pauses in any running state up to and including FinishingSupplying. The gameplay flag goes off
// before the panel opens, so the level is already still when the panel comes up.
void GameplayRoomUI::PauseForClick() {
    GameplayController* controller = Controller();
    // Past the finishing supply the level is ending: the panel's close would resume it.
    if (levelEnded_ || controller == nullptr || controller->IsLevelStopped() ||
        controller->State == State::PreFinishingAnimation || controller->State == State::FinishingAnimation)
        return;
    GameplayController::SetIsGameplayActive(false);
    ShowOptions();
}

void GameplayRoomUI::OnOptionsButton() {
    if (levelEnded_) return;
    PlayClick();
    if (SoundHelper* sound = Sound()) sound->StopMusic();
    GameplayController::SetIsGameplayActive(false);
    if (GameplayController* controller = Controller()) {
        controller->StopSound();
        // The open panel can take the finger's release away from the press area, so the touch is
        // cleared here instead of waiting for Release.
        controller->UserTouchGameplay = false;
        // The valve is told to stop at a pause, except in FinishingSupplying, where its supply is
        // left as it is.
        if (controller->State != State::FinishingSupplying)
            if (Code::Valve* valve = controller->Valve.Get()) valve->Supply(false, false);
    }
    ShowOptions();
}

void GameplayRoomUI::ShowOptions() {
    if (OptionsPanel* panel = _optionsPanel.Get())
        panel->Show();
    else
        Engine::Debug::LogError("GameplayRoomUI: no options panel to show");
}

void GameplayRoomUI::OnQuitButton() {
    if (levelEnded_) return;
    // Set before anything else, so a second tap, or a completion that arrives while the room is
    // being left, returns at once.
    levelEnded_ = true;
    PlayClick();
    if (SoundHelper* sound = Sound()) sound->FadeOutCurrentlyPlayingMusic(1.0f);
    GameplayController* controller = Controller();
    if (controller != nullptr) {
        controller->StopSound();
        controller->UserTouchGameplay = false;
    }
    // The level stops under the overlay, so its finishing cannot complete it after the leave.
    GameplayController::SetIsGameplayActive(false);
    GoToMetagame(std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::Failed, nullptr));
    // The score comes first, then the controller, then 0. The report takes a whole percent with
    // the fraction cut off: a progress of 0.379 is sent as 37.
    const float progress = _score ? _score->ProgressWithOffset() : controller != nullptr ? controller->ProgressWithOffset() : 0.0f;
    if (Env* env = Env::Instance()) env->SendFinish("leave", 0, 0, static_cast<int>(progress * 100.0f), 0);
}

void GameplayRoomUI::OnFeverModeFinished(int prizeCoinsCount, bool isPerfect) {
    if (prizeCoinsCount == 0) return;
    if (FeverUIHelper* fever = feverUI.Get()) fever->PlayFinish(prizeCoinsCount, isPerfect);
}

void GameplayRoomUI::CompleteLevel(std::shared_ptr<MetagameRoomContext> mrcontext) {
    // One result a level; none after a quit.
    if (levelEnded_ || !mrcontext) return;
    // Marks the end before a box is asked for, so the quit and options buttons and ad clicks do
    // nothing from here on.
    levelEnded_ = true;
    GameplayController* controller = Controller();
    // The controller's one stars value (the level's floor applied) chooses the box as it does the reports.
    const int stars = controller != nullptr ? controller->FinalStarsCount() : 0;
    // The panel holds the options and quit buttons, so both disappear before the result box comes
    // up.
    if (Engine::GameObject* panel = _gamePanel.Get()) panel->SetActive(false);
    // A missing controller counts as 0 stars and so leads to the fail box, which makes its own
    // Failed context and leaves the given one unused.
    if (stars <= 0) {
        GameplayController::SetIsGameplayActive(false);
        ShowResultFailBox();
    } else {
        ShowCompleteBox(stars, std::move(mrcontext));
    }
}

// Works in three steps: the overlay covers the screen, its callback asks for the box and closes
// the overlay, and the box's close hands the Failed context to GoToMetagame. Without an overlay or
// message boxes the box is skipped.
void GameplayRoomUI::ShowResultFailBox() {
    UIOverlay* overlay = Overlay();
    UIMessages* messages = Messages();
    auto failed = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::Failed, nullptr);
    if (overlay == nullptr || messages == nullptr) {
        Engine::Debug::LogError("GameplayRoomUI: no overlay or message boxes for the result-fail box");
        GoToMetagame(std::move(failed));
        return;
    }
    const Engine::Ref<GameplayRoomUI> self(this);
    overlay->Set(this, kOverlayColor, false, [self, failed](std::shared_ptr<OverlayInstance> reached) {
        // Looked up again because this callback can run well after the check above.
        UIMessages* boxes = Messages();
        if (boxes != nullptr)
            boxes->ShowLevelResultFailBox(System::Action<>([self, failed] {
                // The screen may be destroyed while the box is open; the reference is then empty
                // and the close does nothing.
                if (GameplayRoomUI* screen = self.Get()) screen->GoToMetagame(failed);
            }));
        // Closed after the box has been asked for, so the bare level is not uncovered first.
        if (reached) reached->Close();
    });
}

// Follows the same path as ShowResultFailBox but uses two results. For an extra level the box sees
// CompletedExtraLevel and the Extra type, while the metagame room gets Completed, as it does for a
// common level.
void GameplayRoomUI::ShowCompleteBox(int stars, std::shared_ptr<MetagameRoomContext> mrcontext) {
    GameplayController* controller = Controller();
    const bool extra = controller != nullptr && controller->IsExtraLevel();
    const int reward = controller != nullptr ? controller->CurrentLevelBucksReward() : 0;
    auto boxContext = Handed(extra ? MetagameRoomContext::GameplaySessionResult::CompletedExtraLevel
                                   : MetagameRoomContext::GameplaySessionResult::Completed,
                             *mrcontext);
    UIOverlay* overlay = Overlay();
    if (overlay == nullptr || Messages() == nullptr) {
        Engine::Debug::LogError("GameplayRoomUI: no overlay or message boxes for the complete box");
        // The room still gets the received item and the delivered box when no box can be shown.
        GoToMetagame(Handed(MetagameRoomContext::GameplaySessionResult::Completed, *boxContext));
        return;
    }
    const Engine::Ref<GameplayRoomUI> self(this);
    const LevelCompleteBoxType type = extra ? LevelCompleteBoxType::Extra : LevelCompleteBoxType::Default;
    overlay->Set(this, kOverlayColor, false,
                 [self, stars, reward, boxContext, type](std::shared_ptr<OverlayInstance> reached) {
                     if (UIMessages* boxes = Messages())
                         boxes->ShowLevelCompletion(
                             stars, reward, boxContext, type,
                             System::Action<std::shared_ptr<MetagameRoomContext>>(
                                 [self](std::shared_ptr<MetagameRoomContext> levelQuitContext) {
                                     // The context that the box passes back is the source, so the
                                     // item and delivered box it carries reach the room, with the
                                     // result set to Completed.
                                     GameplayRoomUI* screen = self.Get();
                                     if (screen == nullptr || !levelQuitContext) return;
                                     screen->GoToMetagame(Handed(MetagameRoomContext::GameplaySessionResult::Completed,
                                                                 *levelQuitContext));
                                 }));
                     if (reached) reached->Close();
                 });
}

void GameplayRoomUI::GoToMetagame(std::shared_ptr<MetagameRoomContext> context) {
    // One hand-off a level: a second close or quit does nothing.
    if (leftForMetagame_) return;
    leftForMetagame_ = true;
    UIOverlay* overlay = Overlay();
    if (overlay == nullptr) {
        Engine::Debug::LogError("GameplayRoomUI: no overlay for the switch to the metagame room");
        return;
    }
    // The switch waits for the overlay, so the room changes while covered. The callback holds the
    // context and not the screen, which may go away with the old room.
    overlay->Set(this, kOverlayColor, false, [context](std::shared_ptr<OverlayInstance> reached) {
        Env* env = Env::Instance();
        // False when the environment or room manager is absent or the switch is refused. When it
        // is accepted, the switch's own callback closes the overlay, so the two closes do not both
        // apply.
        const bool asked = env != nullptr && env->Rooms &&
                           env->Rooms->SwitchToRoom<MetagameRoom>(true, context, [reached] {
                               if (reached) reached->Close();
                           });
        // A refused switch leaves no one to close the request.
        if (!asked && reached) reached->Close();
    });
}

}  // namespace Code
