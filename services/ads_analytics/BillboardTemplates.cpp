/*
 * Builds the service object and the two billboard objects in code, one builder function per
 * template name. Register hands the builders to the engine's template registry. The video and
 * banner builders share the Child and AddPlacement helpers and differ in the board type, the
 * background and the placement field they fill.
 */
#include "services/ads_analytics/BillboardTemplates.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "kits/billboard/BannerPlacement.h"
#include "kits/billboard/VideoPlacement.h"
#include "services/ads_analytics/AdBillBoard.h"
#include "services/ads_analytics/BillboardEventsHandler.h"
#include "services/ads_analytics/BillboardService.h"

namespace Code {

namespace {

Engine::GameObject* Child(Engine::GameObject& root, const char* name) {
    return Engine::GameObject::Create(name, root.transform());
}

// PlacementT must be a component with a placementName that accepts a C string.
template <class PlacementT>
Engine::GameObject* AddPlacement(Engine::GameObject& root, const char* placementName) {
    Engine::GameObject* object = Child(root, "Placement");
    object->AddComponent<PlacementT>()->placementName = placementName;
    return object;
}

void BuildService(Engine::GameObject& root) {
    auto* service = root.AddComponent<BillboardService>();
    service->Configuration = Engine::Resources::Load<Configs::BillboardConfiguration>(BillboardTemplates::kConfiguration);
    // A missing asset does not stop the build: the service still exists with a null Configuration,
    // which its readers have to test for.
    if (!service->Configuration)
        Engine::Debug::LogError(fmt::format("[Billboard] the settings asset '{}' is missing; no billboards are placed",
                                            BillboardTemplates::kConfiguration));
    // The handler reaches the service through BillboardService::Instance, not through this shared
    // object.
    root.AddComponent<BillboardEventsHandler>();
}

void BuildVideo(Engine::GameObject& root) {
    auto* board = root.AddComponent<AdBillBoard>();
    // AddComponent takes no arguments here, so the type is handed over in a separate call.
    board->Constructor(BillBoardType::Video);
    board->defaultBanner = Child(root, "DefaultBanner");
    board->videoBackground = Child(root, "VideoBackground");
    board->billboardPlacementVideo = AddPlacement<Kits::Billboard::VideoPlacement>(root, "gameplay_video");
}

void BuildBanner(Engine::GameObject& root) {
    auto* board = root.AddComponent<AdBillBoard>();
    board->Constructor(BillBoardType::Banner);
    board->defaultBanner = Child(root, "DefaultBanner");
    // This builder leaves videoBackground and billboardPlacementVideo unset, as BuildVideo does
    // with billboardPlacementBanner, so the type decides which fields may be used.
    board->billboardPlacementBanner = AddPlacement<Kits::Billboard::BannerPlacement>(root, "gameplay_banner");
}

}  // namespace

void BillboardTemplates::Register() {
    Engine::Templates::Register(kService, BuildService);
    Engine::Templates::Register(kVideoBillBoard, BuildVideo);
    Engine::Templates::Register(kBannerBillBoard, BuildBanner);
}

}  // namespace Code
