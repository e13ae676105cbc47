/*
 * Holds the kit's switches and sets waiting placements loading. Start and a placement's appearance
 * both try its load, and whichever comes second begins it, so their order is free.
 */
#include "kits/billboard/BillboardKit.h"

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "kits/billboard/BillboardState.h"

namespace Kits::Billboard {

using Detail::State;
using Json = nlohmann::ordered_json;

void BillboardKit::Start() {
    Detail::Record(Json{{"call", "Start"}});
    // A repeated start is recorded but goes no further.
    if (State().started) return;
    // Must be set before the loop, since a load is refused while started is false.
    State().started = true;
    // Placements that appeared before the start load from now on.
    for (const Engine::Ref<Placement>& placement : std::vector<Engine::Ref<Placement>>(State().placements)) {
        // Skips placements that are gone or disabled; a disabled one tries its load when it next
        // appears.
        if (placement && placement->isActiveAndEnabled()) Detail::LoadWhenDue(*placement);
    }
}

bool BillboardKit::IsStarted() { return State().started; }

void BillboardKit::SetPlaceholderFrames(bool enabled) {
    Detail::Record(Json{{"call", "SetPlaceholderFrames"}, {"value", enabled}});
    State().placeholderFrames = enabled;
}

bool BillboardKit::PlaceholderFrames() { return State().placeholderFrames; }

void BillboardKit::SetCamera(Engine::Camera* camera) {
    Json line{{"call", "SetCamera"}};
    line["camera"] = camera != nullptr ? Json(camera->name()) : Json(nullptr);
    Detail::Record(std::move(line));
    State().camera = Engine::Ref<Engine::Camera>(camera);
}

Engine::Camera* BillboardKit::Camera() { return State().camera.Get(); }

PlacementEvents& BillboardKit::Events() {
    // Kept apart from KitState, so ResetState leaves the events and their subscribers alone.
    static PlacementEvents* events = new PlacementEvents();
    return *events;
}

}  // namespace Kits::Billboard
