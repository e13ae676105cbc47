#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/ads_analytics/BillboardConfiguration.h"

namespace Engine {
class Camera;
class GameObject;
}

namespace Code {

// The in-scene billboard-ad service: a component on the instance of the global configuration's
// billboard-service template. InitializeInstance makes it the process's one service (kept across
// scene loads); InitializeService starts the billboard kit. The kit and the billboards come
// later: this form only keeps the service and notes that it was started. Main thread only.
class BillboardService : public Engine::Component {
public:
    // The one service, or null.
    static BillboardService* Instance();

    BillboardService() = default;
    BillboardService(const BillboardService& other) = default;

    void InitializeInstance();
    void InitializeService();
    bool IsServiceInitialized() const { return serviceInitialized_; }
    // A level begins: the billboards face this camera. This form only keeps it.
    void OnGamePhaseChange(Engine::Camera* camera);
    Engine::Ref<Engine::Camera> GameCamera;

    // Set on the service's template; none until it is.
    std::shared_ptr<const Configs::BillboardConfiguration> Configuration;
    // The billboard placements of the current scene, filled by the scenes that place them.
    std::vector<Engine::Ref<Engine::GameObject>> PlacementVideos;
    std::vector<Engine::Ref<Engine::GameObject>> PlacementBanners;

private:
    bool serviceInitialized_ = false;
};

}  // namespace Code
