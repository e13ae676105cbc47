/*
 * Steers loads and taps from outside. Scripted outcomes join one queue that starting loads take
 * from, whichever placement they belong to, and taps become clicks by way of KitTimeline.
 * Placements filters the registration list afresh, so an index counts only the placements enabled
 * at that moment.
 */
#include "kits/billboard/Simulator.h"

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "kits/billboard/BillboardKit.h"
#include "kits/billboard/BillboardState.h"
#include "kits/common/KitTimeline.h"

namespace Kits::Billboard {

using Detail::State;

void Simulator::ScriptNextLoads(LoadOutcome outcome, int count) {
    // Goes behind outcomes still waiting; a count of zero or less adds nothing.
    for (int i = 0; i < count; ++i) State().outcomes.push_back(outcome);
}

bool Simulator::Tap(Placement& placement) {
    const bool reaches = placement.isActiveAndEnabled() && placement.ClickInteractable();
    Detail::Record(
        nlohmann::ordered_json{{"input", "Tap"}, {"placement", placement.Id()}, {"interactable", reaches}});
    // The tap has its line by now, with "interactable" false.
    if (!reaches) return false;
    KitTimeline::After(0, [target = Engine::Ref<Placement>(&placement)] {
        Placement* live = target.Get();
        // Only existence is checked again: a placement disabled since the tap still raises its
        // click.
        if (live == nullptr) return;
        ++State().counts.clicked;
        Detail::Raise("OnAdClicked", BillboardKit::Events().OnAdClicked, live->Id());
    });
    return true;
}

bool Simulator::TapPlacement(int index) {
    const std::vector<Placement*> live = Placements();
    // With two live placements, index 2 or -1 answers false and writes no line, as Tap is not
    // reached.
    if (index < 0 || index >= static_cast<int>(live.size())) return false;
    return Tap(*live[static_cast<std::size_t>(index)]);
}

std::vector<Placement*> Simulator::Placements() {
    std::vector<Placement*> live;
    for (const Engine::Ref<Placement>& placement : State().placements) {
        if (placement && placement->isActiveAndEnabled()) live.push_back(placement.Get());
    }
    return live;
}

Simulator::Counts Simulator::Totals() { return State().counts; }
void Simulator::Reset() { Detail::ResetState(); }

const char* ToString(Simulator::LoadOutcome outcome) {
    switch (outcome) {
        case Simulator::LoadOutcome::Ad:
            return "ad";
        case Simulator::LoadOutcome::Failed:
            return "failed";
        case Simulator::LoadOutcome::NoAd:
            return "no-ad";
    }
    return "";
}

}  // namespace Kits::Billboard
