#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/shell/UIMessageBox.h"
#include "runtime/Delegate.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Code {

// A generic box with a caption, a text and up to two buttons. A button without a callback is
// hidden; a click plays "ClickButtons" (while the sound facade exists), closes the box, then runs
// the button's callback. Main thread only.
class UIMessageBoxTwoButtons : public UIMessageBox {
public:
    Engine::Ref<Engine::Text> caption;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Button> button1;
    Engine::Ref<Engine::Text> button1Caption;
    Engine::Ref<Engine::Button> button2;
    Engine::Ref<Engine::Text> button2Caption;

    void Init(const std::string& captionText, const std::string& bodyText, const std::string& button1Text,
              System::Action<> onButton1ClickAction, const std::string& button2Text,
              System::Action<> onButton2ClickAction);

private:
    void SetUpButton(const Engine::Ref<Engine::Button>& button, const Engine::Ref<Engine::Text>& label,
                     const std::string& buttonText, System::Action<> onClick);
};

}  // namespace Code
