#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/resources/AssetRef.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Code {

enum class ShopTabButtonState : std::int32_t { Inactive = 0, Active = 1 };

struct ShopTabButtonSettings {
    Engine::AssetRef<Engine::Sprite> background;
    Engine::AssetRef<Engine::Sprite> icon;
    Engine::Vector2 iconOffset;
    Engine::Vector2 iconSize;
};

// A tab button of the shop: its active or inactive look and the mark of owned items not yet
// seen. Driven by ShopTabsHandler. Main thread only.
class ShopTabButtonHandler : public Engine::Component {
public:
    void SetState(ShopTabButtonState state);
    ShopTabButtonState State() const { return currentState; }
    // Acts only on a change.
    void State(ShopTabButtonState state);
    void UpdateContent(bool isNewItemAvailable);
    Engine::Button* Button() const { return button.Get(); }

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Image> newAvailableIcon;
    ShopTabButtonSettings activeStateSettings;
    ShopTabButtonSettings inactiveStateSettings;

private:
    ShopTabButtonState currentState = ShopTabButtonState::Inactive;
};

}  // namespace Code
