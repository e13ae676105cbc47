#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "runtime/Event.h"
#include "services/ads_analytics/BillboardConfiguration.h"

namespace Engine {
class Camera;
class GameObject;
}

namespace Code {

// The in-scene billboard-ad service: a component on the instance of the global configuration's
// billboard-service template, which the start-up makes once per process after its queue.
// InitializeInstance makes it the process's one service, kept across scene loads (a second one
// destroys itself); InitializeService starts the billboard kit. Each scene with billboards calls
// OnGamePhaseChange at its start, then registers its placement objects in the lists; windows that
// cover the scene switch their taps off and on. Main thread only.
class BillboardService : public Engine::Component {
public:
    // The one service, or null.
    static BillboardService* Instance();

    BillboardService() = default;
    BillboardService(const BillboardService& other);

    void InitializeInstance();
    void InitializeService();
    bool IsServiceInitialized() const { return serviceInitialized_; }
    // A scene with billboards starts: the lists are emptied and the kit faces the camera.
    void OnGamePhaseChange(Engine::Camera* camera);
    // One frame later, every registered placement reacts to taps or not.
    void ChangeVideoBannersInteractivity(bool state);
    Engine::Ref<Engine::Camera> GameCamera;

    // Set on the service's template; none until it is.
    std::shared_ptr<const Configs::BillboardConfiguration> Configuration;
    // The objects of the current scene's billboard placements (each holds a kit placement, on
    // itself or below), filled by the scenes that place them; a destroyed one counts as none.
    std::vector<Engine::Ref<Engine::GameObject>> PlacementVideos;
    std::vector<Engine::Ref<Engine::GameObject>> PlacementBanners;
    // The player left the game through a click on a billboard video; the advertising manager
    // takes it on the return instead of an after-background interstitial.
    bool BillboardVideoClicked = false;
    // What the game does on a billboard tap after an ad has loaded.
    System::Event<> BillboardClickedCallback;

private:
    Engine::Routine SetInteractivityNextFrame(bool state);

    bool serviceInitialized_ = false;
};

}  // namespace Code
