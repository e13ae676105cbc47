/*
 * Fills a two-button box and wires each button so that one click ends the box. Both buttons go
 * through the same set-up, and each reference left unset on the template is skipped.
 */
#include "game/shell/UIMessageBoxTwoButtons.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/Env.h"
#include "game/shell/SoundHelper.h"

namespace Code {

void UIMessageBoxTwoButtons::Init(const std::string& captionText, const std::string& bodyText,
                                  const std::string& button1Text, System::Action<> onButton1ClickAction,
                                  const std::string& button2Text, System::Action<> onButton2ClickAction) {
    if (caption) caption->SetText(captionText);
    if (text) text->SetText(bodyText);
    SetUpButton(button1, button1Caption, button1Text, std::move(onButton1ClickAction));
    SetUpButton(button2, button2Caption, button2Text, std::move(onButton2ClickAction));
}

void UIMessageBoxTwoButtons::SetUpButton(const Engine::Ref<Engine::Button>& button,
                                         const Engine::Ref<Engine::Text>& label,
                                         const std::string& buttonText, System::Action<> onClick) {
    if (label) label->SetText(buttonText);
    if (!button) return;
    // The hidden button gets no listener, and a later Init with a callback would not show it
    // again.
    if (!onClick) {
        button->gameObject()->SetActive(false);
        return;
    }
    Engine::Ref<UIMessageBoxTwoButtons> self(this);
    button->onClick.AddListener(System::Action<>([self, onClick = std::move(onClick)] {
        // The box may be gone or already closed by the other button, so only the first click
        // counts.
        if (!self || self->IsClosed()) return;
        if (Env* env = Env::Instance(); env != nullptr && env->Sound)
            env->Sound->PlaySound("ClickButtons", false);
        // Closing first takes this box off the stack, so a box shown by onClick is not stacked on
        // top of it.
        self->Close();
        onClick();
    }));
}

}  // namespace Code
