#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "framework/core/contracts/AdActionResultType.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Code {

// The continue-for-video box after a fatal obstacle. A countdown of one second of scaled time per
// sprite runs (sprite k while k to k + 1 seconds are left, each change bouncing the image's
// height); at 0 onAbort runs and the box closes. Continue stops the countdown for good and asks
// for the "fail_continue" video: Success runs onContinue, closes the box and counts a continue in
// Env.continues; NoInternet shows the "label_no_video" info box, whose close aborts; any other
// answer aborts. The no-thanks button stays hidden (the countdown is the way out). Every close
// sends "result_window" lose/close, the close after a continue too. Each callback runs at most
// once and only one of them runs; answers that arrive after the box is gone do nothing. Created
// and pushed by UIMessages.ShowLevelFail. Main thread only.
class LevelFailedBox : public UIMessageBox {
public:
    LevelFailedBox() = default;
    LevelFailedBox(const LevelFailedBox& other);

    std::vector<Engine::Ref<Engine::Text>> texts;
    Engine::Ref<Engine::Image> counterImage;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Button> noThanksButton;
    Engine::Ref<Engine::CanvasGroup> noThanksGroup;
    std::vector<std::shared_ptr<Engine::Sprite>> counterSprites;
    Engine::AnimationCurve counterBounceCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float counterBounceDuration = 0.75f;
    float noThanksDelay = 1.0f;
    float noThanksFadeDuration = 0.3f;
    Engine::Color completionFontColor = Engine::Color::white;

    virtual void Init(int score, int bestScore, System::Action<> onContinue, System::Action<> onAbort);
    void Close() override;

    int score = 0;
    int bestScore = 0;
    System::Action<> onContinue;
    System::Action<> onAbort;

    float CurrentTimer() const { return currentTimer; }
    int CurrentCounter() const { return currentCounter; }
    bool IsTimerEnabled() const { return isTimerEnabled; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void UpdateCounter(float time);
    void OnContinueClick();
    void OnNoThanksClick();
    void OnVideoResult(Modules::General::Abstraction::AdActionResultType result);
    void Continue();
    void Abort();

    float currentTimer = 0.0f;
    int currentCounter = -1;
    bool isTimerEnabled = true;
    bool decided_ = false;
};

}  // namespace Code
