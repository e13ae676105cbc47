#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Image;
}

namespace Code {

enum class PageDotState : std::int32_t { Inactive = 0, Active = 1 };

// One dot of the shop's page row: the active sprite for the page in view, the inactive one for
// the others. Made and pooled by PagesHandler. Main thread only.
class PageDot : public Engine::Component {
public:
    PageDotState State() const { return currentState; }
    // Acts only on a change: shows the sprite of the new state.
    void State(PageDotState state);

    Engine::Ref<Engine::Image> icon;
    Engine::AssetRef<Engine::Sprite> activeStateIcon;
    Engine::AssetRef<Engine::Sprite> inactiveStateIcon;

private:
    PageDotState currentState = PageDotState::Inactive;
};

}  // namespace Code
