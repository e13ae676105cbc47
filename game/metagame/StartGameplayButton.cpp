/*
 * Runs two start buttons as one control: pointer events set pressed flags, clicks go to a single
 * stored action, and a frame timer makes an idle button jump. OnCreate takes the animators and the
 * subscriptions from the button references, so these must be set before it runs; Init then
 * supplies the screen, the visible button and the click action. The pressed flags link the two
 * halves, since OnUpdate reads them to hold back a jump under a finger. OnDestroy undoes the
 * subscriptions before the base teardown.
 */
#include "game/metagame/StartGameplayButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/shell/CustomButton.h"
#include "runtime/Clock.h"

namespace Code {

namespace {

Engine::Animator* AnimatorOf(const Engine::Ref<CustomButton>& button) {
    return button ? button->GetComponentInChildren<Engine::Animator>(true) : nullptr;
}

bool ShownButton(const Engine::Ref<CustomButton>& button) {
    return button && button->gameObject()->activeSelf();
}

}  // namespace

// The copy hooks its own buttons when made.
StartGameplayButton::StartGameplayButton(const StartGameplayButton& other)
    : Component(other),
      jumpPeriod(other.jumpPeriod),
      ButtonStartCommonLevel(other.ButtonStartCommonLevel),
      ButtonStartExtraLevel(other.ButtonStartExtraLevel) {}

void StartGameplayButton::OnCreate() {
    Component::OnCreate();
    animatorCommon = Engine::Ref<Engine::Animator>(AnimatorOf(ButtonStartCommonLevel));
    animatorExtra = Engine::Ref<Engine::Animator>(AnimatorOf(ButtonStartExtraLevel));
    Hook(true);
    // Starting the clock here puts the first jump more than a full jumpPeriod after creation
    // instead of on the first frame.
    lastJumpTime = System::Clock::Monotonic();
}

void StartGameplayButton::OnDestroy() {
    Hook(false);
    Component::OnDestroy();
}

void StartGameplayButton::Hook(bool add) {
    // Makes repeated calls harmless: a second add would otherwise subscribe the handlers twice,
    // and a removal without an add has nothing to undo.
    if (hooked == add) return;
    hooked = add;
    // Bound through the handle when added; the raw form equals it for the removal in the
    // destroy hook, when the handle no longer answers.
    auto bind = [this, add]<auto M>() {
        return add ? System::Action<>::Bind<M>(Engine::Ref<StartGameplayButton>(this)) : System::Action<>::Bind<M>(this);
    };
    const auto down = bind.template operator()<&StartGameplayButton::OnCommonDown>();
    const auto up = bind.template operator()<&StartGameplayButton::OnCommonUp>();
    const auto extraDown = bind.template operator()<&StartGameplayButton::OnExtraDown>();
    const auto extraUp = bind.template operator()<&StartGameplayButton::OnExtraUp>();
    const auto click = bind.template operator()<&StartGameplayButton::OnClicked>();
    if (CustomButton* common = ButtonStartCommonLevel.Get()) {
        if (add) {
            common->PointerDown.Add(down);
            common->PointerUp.Add(up);
            common->onClick.AddListener(click);
        } else {
            common->PointerDown.Remove(down);
            common->PointerUp.Remove(up);
            common->onClick.RemoveListener(click);
        }
    }
    if (CustomButton* extra = ButtonStartExtraLevel.Get()) {
        if (add) {
            extra->PointerDown.Add(extraDown);
            extra->PointerUp.Add(extraUp);
            extra->onClick.AddListener(click);
        } else {
            extra->PointerDown.Remove(extraDown);
            extra->PointerUp.Remove(extraUp);
            extra->onClick.RemoveListener(click);
        }
    }
}

void StartGameplayButton::Init(bool needCommonButton, System::Action<> onClickValue, MetagameRoomUI* metagameRoomUI) {
    _metagameRoomUI = Engine::Ref<MetagameRoomUI>(metagameRoomUI);
    SetButtons(needCommonButton ? 0 : 1);
    onClick = std::move(onClickValue);
}

void StartGameplayButton::SetButtons(int but) {
    // currentButton starts at -1, so the first call with 0 or 1 takes effect; a value such as 2
    // would hide both buttons.
    if (but == currentButton) return;
    currentButton = but;
    if (ButtonStartCommonLevel) ButtonStartCommonLevel->gameObject()->SetActive(but == 0);
    if (ButtonStartExtraLevel) ButtonStartExtraLevel->gameObject()->SetActive(but == 1);
}

void StartGameplayButton::OnCommonDown() {
    MetagameRoomUI* screen = _metagameRoomUI.Get();
    // A refused press leaves commonButtonPressed false, so the jump timer still treats the button
    // as free.
    if (screen == nullptr || !screen->CanGameStarted()) return;
    commonButtonPressed = true;
    if (animatorCommon) animatorCommon->SetBool(kPressed, true);
}

void StartGameplayButton::OnCommonUp() {
    // Cleared without asking the screen, so a press accepted earlier is released even if
    // CanGameStarted has turned false meanwhile.
    commonButtonPressed = false;
    if (animatorCommon) animatorCommon->SetBool(kPressed, false);
}

void StartGameplayButton::OnExtraDown() {
    extraButtonPressed = true;
    if (animatorExtra) animatorExtra->SetBool(kPressed, true);
}

void StartGameplayButton::OnExtraUp() {
    extraButtonPressed = false;
    if (animatorExtra) animatorExtra->SetBool(kPressed, false);
}

void StartGameplayButton::OnClicked() {
    if (onClick) onClick();
}

void StartGameplayButton::OnUpdate() {
    Component::OnUpdate();
    bool commonJump = false;
    bool extraJump = false;
    const System::TimeSpan now = System::Clock::Monotonic();
    // With jumpPeriod 3, a frame 3.02 s after the last mark stores its own time and may request a
    // jump; the next frame, 0.02 s later, fails the test, leaves both locals false and so takes
    // the flag down again.
    if ((now - lastJumpTime).TotalSeconds() > static_cast<double>(jumpPeriod)) {
        // The mark moves even while jumps are off, so switching them on waits for the running
        // period to end.
        lastJumpTime = now;
        if (jumpsEnable) {
            commonJump = ShownButton(ButtonStartCommonLevel) && !commonButtonPressed;
            extraJump = ShownButton(ButtonStartExtraLevel) && !extraButtonPressed;
        }
    }
    WriteJump(animatorCommon.Get(), commonJump, buttonCommonJumpCached);
    WriteJump(animatorExtra.Get(), extraJump, buttonExtraJumpCached);
}

void StartGameplayButton::WriteJump(Engine::Animator* animator, bool wanted, bool& cached) {
    if (wanted == cached) return;
    cached = wanted;
    if (animator != nullptr) animator->SetBool(kJump, wanted);
}

}  // namespace Code
