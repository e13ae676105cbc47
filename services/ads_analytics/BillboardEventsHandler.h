#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Code {

// Turns the billboard kit's placement events into the game's: while enabled it listens to the
// kit; a click after an ad has loaded sets the billboard service's BillboardVideoClicked and
// calls its BillboardClickedCallback; the other reports are logged. Sits on the billboard
// service's object. Main thread only.
class BillboardEventsHandler : public Engine::Component {
public:
    BillboardEventsHandler() = default;
    BillboardEventsHandler(const BillboardEventsHandler& other) = default;

    // Set once the kit reported a loaded placement.
    bool adsLoaded = false;
    // Editor data, not used here.
    int gameStateEnum = 0;
    Engine::Ref<Engine::GameObject> defaultBanner;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLoaded(std::string placement);
    void OnClicked(std::string placement);
    void OnViewable(std::string placement);
    void OnVisible(std::string placement);
    void OnFailed(std::string placement, std::string error);
    void OnNoAd(std::string placement);
};

}  // namespace Code
