/*
 * Holds the process's one billboard service and passes the scene's camera and tap state to the
 * kit. InitializeInstance has to run first, since InitializeService returns at once on a component
 * that is not the current one. For each scene, OnGamePhaseChange empties the placement lists, the
 * scene fills them, and ChangeVideoBannersInteractivity walks them a frame later.
 */
#include "services/ads_analytics/BillboardService.h"

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "kits/billboard/BillboardKit.h"
#include "kits/billboard/Placement.h"

namespace Code {

namespace {
// A function-local static is built on the first call, so it does not depend on the initialisation
// order of other source files.
Engine::Ref<BillboardService>& Current() {
    static Engine::Ref<BillboardService> current;
    return current;
}

void SetInteractable(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool state) {
    for (const Engine::Ref<Engine::GameObject>& object : objects) {
        if (!object) continue;
        for (Kits::Billboard::Placement* placement : object->GetComponentsInChildren<Kits::Billboard::Placement>(true))
            placement->SetClickInteractable(state);
    }
}
}  // namespace

// The clicked callback and serviceInitialized_ are not copied: a copy starts uninitialised and
// without the source's handlers.
BillboardService::BillboardService(const BillboardService& other)
    : Engine::Component(other),
      GameCamera(other.GameCamera),
      Configuration(other.Configuration),
      PlacementVideos(other.PlacementVideos),
      PlacementBanners(other.PlacementBanners),
      BillboardVideoClicked(other.BillboardVideoClicked) {}

BillboardService* BillboardService::Instance() {
    return Current().Get();
}

void BillboardService::InitializeInstance() {
    BillboardService* current = Instance();
    // A repeated call on the same component passes this test and only stores itself again.
    if (current != nullptr && current != this) {
        // Kept across loads it would live on unused.
        Engine::Debug::LogWarning("[Billboard] a billboard service already runs; the second one is destroyed");
        Engine::Object::Destroy(gameObject());
        return;
    }
    Current() = Engine::Ref<BillboardService>(this);
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void BillboardService::InitializeService() {
    if (Instance() != this) return;
    Kits::Billboard::BillboardKit::Start();
    Kits::Billboard::BillboardKit::SetPlaceholderFrames(false);
    serviceInitialized_ = true;
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void BillboardService::OnGamePhaseChange(Engine::Camera* camera) {
    PlacementVideos.clear();
    PlacementBanners.clear();
    GameCamera = camera;
    Kits::Billboard::BillboardKit::SetCamera(camera);
}

void BillboardService::ChangeVideoBannersInteractivity(bool state) {
    StartRoutine(SetInteractivityNextFrame(state));
}

Engine::Routine BillboardService::SetInteractivityNextFrame(bool state) {
    // The lists are read after the wait, so placements registered during this frame are switched
    // as well.
    co_await Engine::NextFrame();
    SetInteractable(PlacementVideos, state);
    SetInteractable(PlacementBanners, state);
}

}  // namespace Code
