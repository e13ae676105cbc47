#include "services/ads_analytics/BillboardService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Code {

namespace {
Engine::Ref<BillboardService>& Current() {
    static Engine::Ref<BillboardService> current;
    return current;
}
}  // namespace

BillboardService* BillboardService::Instance() {
    return Current().Get();
}

void BillboardService::InitializeInstance() {
    Current() = Engine::Ref<BillboardService>(this);
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void BillboardService::InitializeService() {
    serviceInitialized_ = true;
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void BillboardService::OnGamePhaseChange(Engine::Camera* camera) { GameCamera = camera; }

}  // namespace Code
