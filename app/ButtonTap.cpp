/*
 * Resolves a button name to one button on a single surface and presses it. Tap picks the surface,
 * gathers the buttons with that name below it and grades them until one can be pressed. What it
 * found stays in the returned value, from which Describe words the reason for a tap that did not
 * press.
 */
#include "app/ButtonTap.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameplayRoom.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/shell/Env.h"
#include "game/shell/RoomManager.h"
#include "game/shell/UIManager.h"
#include "game/shell/UIMessageBox.h"
#include "game/shell/UIMessages.h"

namespace App {
namespace {

struct Surface {
    Engine::GameObject* root = nullptr;
    std::string where;
};

// Takes the first unclosed box in Stack() order, so the result is the newest box as long as that
// list runs from newest to oldest.
Surface NewestBox() {
    Code::Env* env = Code::Env::Instance();
    if (env == nullptr || !env->UI || !env->UI->Messages) return {};
    for (Code::UIMessageBox* box : env->UI->Messages->Stack())
        if (box != nullptr && !box->IsClosed()) return {box->gameObject(), "the box " + box->gameObject()->name()};
    return {};
}

Surface CurrentScreen() {
    Code::Env* env = Code::Env::Instance();
    if (env != nullptr && env->Rooms)
        if (Code::GameplayRoom* room = env->Rooms->GameplayRoom(); room != nullptr && room->UI)
            return {room->UI->gameObject(), "the gameplay screen"};
    if (auto* screen = Engine::Object::FindObjectOfType<Code::MetagameRoomUI>())
        return {screen->gameObject(), "the metagame screen"};
    return {};
}

}  // namespace

ButtonTap ButtonTap::Tap(const std::string& name) {
    Surface surface = NewestBox();
    if (surface.root == nullptr) surface = CurrentScreen();
    ButtonTap tap;
    tap.where = surface.where;
    if (surface.root == nullptr) return tap;
    std::vector<Engine::Button*> named;
    // Inactive children are asked for too, so that a hidden button is told as hidden and not as
    // absent.
    for (Engine::Button* button : surface.root->GetComponentsInChildren<Engine::Button>(true))
        if (button->gameObject()->name() == name) named.push_back(button);
    if (named.empty()) return tap;
    Engine::Button* pressed = nullptr;
    // The result climbs as better candidates turn up. With a hidden button, then an active one
    // that is not interactable, then a usable one, it goes Hidden, NotInteractable, Tapped.
    // Without the third it ends at NotInteractable, whichever of the two comes first.
    tap.result = Result::Hidden;
    for (Engine::Button* button : named) {
        if (!button->isActiveAndEnabled()) continue;
        tap.result = Result::NotInteractable;
        if (button->IsInteractable()) {
            pressed = button;
            break;
        }
    }
    if (pressed == nullptr) return tap;
    tap.result = Result::Tapped;
    pressed->Press();
    return tap;
}

std::string ButtonTap::Describe(const std::string& name) const {
    // Tested before the result, because a tap without a surface also carries NoButton.
    if (where.empty()) return fmt::format("no button '{}': neither a box nor a screen shows", name);
    switch (result) {
        case Result::Tapped:
            break;
        case Result::NoButton:
            return fmt::format("no button '{}' on {}", name, where);
        case Result::Hidden:
            return fmt::format("'{}' on {} is hidden: not tapped", name, where);
        case Result::NotInteractable:
            return fmt::format("'{}' on {} is not interactable: not tapped", name, where);
    }
    return {};
}

}  // namespace App
