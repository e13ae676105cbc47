#pragma once

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "kits/billboard/Placement.h"
#include "kits/billboard/PlacementEvents.h"
#include "kits/billboard/Simulator.h"

// What the billboard kit keeps, shared by its calls, its placements and its simulator. Internal
// to the kit; main thread only.
namespace Kits::Billboard::Detail {

struct KitState {
    bool started = false;
    bool placeholderFrames = true;
    Engine::Ref<Engine::Camera> camera;
    int nextId = 1;
    // Placements in the order they appeared; gone ones are skipped where read.
    std::vector<Engine::Ref<Placement>> placements;
    std::deque<Simulator::LoadOutcome> outcomes;
    Simulator::Counts counts;
};

KitState& State();
void ResetState();

// Writes one line of the kit's outbox.
void Record(nlohmann::ordered_json line);
// Writes the event's line, then raises it.
void Raise(const char* name, System::Event<std::string>& event, const std::string& placementId);
// Starts the placement's load when the kit has started and it has no ad and no load under way.
void LoadWhenDue(Placement& placement);

}  // namespace Kits::Billboard::Detail
