/*
 * Polls the button each frame and swaps the sprite only when its interactable state differs from
 * the last one applied; without a button it does nothing.
 */
#include "game/shell/ButtonImageController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Code {

void ButtonImageController::OnStart() {
    Component::OnStart();
    button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    image = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>());
    Engine::Button* b = button.Get();
    if (b == nullptr) return;
    // Must come before UpdateImage: on a button that starts non-interactable, the sprite read
    // afterwards would be the replacement.
    if (Engine::Image* i = image.Get()) defaultImage = i->sprite;
    UpdateImage(b->interactable());
}

void ButtonImageController::OnUpdate() {
    Engine::Button* b = button.Get();
    if (b != nullptr && b->interactable() != lastInteractableCheck) UpdateImage(b->interactable());
}

void ButtonImageController::UpdateImage(bool interactable) {
    lastInteractableCheck = interactable;
    if (Engine::Image* i = image.Get()) i->sprite = interactable ? defaultImage : nonInteractableImage;
}

}  // namespace Code
