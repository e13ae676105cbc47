#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Code {

// The result box of a level finished without stars. Init asks for the "BeforeResult" interstitial
// (its answer is not waited for) and shows the level's combo score. OK plays "ClickButtons", asks
// for the "AfterResult" interstitial and sends "result_window" win/close at once; when the ad
// answers, the overlay fades in the standard colour and, once reached, the box closes, onClose
// runs once and the overlay request closes. Later taps and answers after the box is gone do
// nothing. Created and pushed by UIMessages.ShowLevelResultFailBox. Main thread only.
class LevelResultFailBox : public UIMessageBox {
public:
    LevelResultFailBox() = default;
    LevelResultFailBox(const LevelResultFailBox& other);

    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Text> totalScoreTextValue;

    virtual void Init(System::Action<> onClose);

    System::Action<> onClose;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOkClick();
    void OnAdAnswered();

    bool tapped_ = false;
};

}  // namespace Code
