/*
 * Swaps a tab button's sprites between its two looks and toggles the new-item mark, skipping image
 * references that are unset.
 */
#include "game/metagame/ShopTabButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Code {

void ShopTabButtonHandler::SetState(ShopTabButtonState state) {
    currentState = state;
    const ShopTabButtonSettings& look = state == ShopTabButtonState::Active ? activeStateSettings : inactiveStateSettings;
    if (background) background->sprite = look.background.Get();
    if (icon) icon->sprite = look.icon.Get();
}

void ShopTabButtonHandler::State(ShopTabButtonState state) {
    // A fresh button already counts as Inactive, so only SetState applies that look to it.
    if (state != currentState) SetState(state);
}

void ShopTabButtonHandler::UpdateContent(bool isNewItemAvailable) {
    if (newAvailableIcon) newAvailableIcon->gameObject()->SetActive(isNewItemAvailable);
}

}  // namespace Code
