/*
 * Takes a placement from its appearance through its load to the events. OnEnable registers it the
 * first time and tries a load, which waits on KitTimeline and ends in Loaded; OnDisable cancels a
 * load still waiting. The placement's own id, ad flag and pending load tell which steps are done,
 * while the shared state holds the counts, the scripted outcomes and the list.
 */
#include "kits/billboard/Placement.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "kits/billboard/BillboardKit.h"
#include "kits/billboard/BillboardState.h"
#include "kits/common/KitTimeline.h"

namespace Kits::Billboard {

using Detail::State;
using Json = nlohmann::ordered_json;

struct PlacementAccess {
    static void Loaded(Placement& placement, Simulator::LoadOutcome outcome) {
        // The timeline item has run, so its id is spent. After a failed or empty load this also
        // lets the next appearance start another.
        placement.pendingLoad_.reset();
        PlacementEvents& events = BillboardKit::Events();
        // A copy, so the later raises still have the id if a handler destroys the placement.
        const std::string id = placement.id_;
        switch (outcome) {
            case Simulator::LoadOutcome::Ad:
                placement.adLoaded_ = true;
                ++State().counts.loaded;
                Detail::Raise("OnAdLoaded", events.OnAdLoaded, id);
                Detail::Raise("OnAdViewable", events.OnAdViewable, id);
                ++State().counts.visible;
                Detail::Raise("OnAdVisible", events.OnAdVisible, id);
                return;
            case Simulator::LoadOutcome::Failed: {
                const std::string error = "The ad request failed";
                // Recorded by hand because this event carries two strings and Detail::Raise takes
                // events with one.
                Detail::Record(Json{{"event", "OnAdFailed"}, {"placement", id}, {"error", error}});
                events.OnAdFailed.Raise(id, error);
                return;
            }
            case Simulator::LoadOutcome::NoAd:
                Detail::Raise("OnNoAd", events.OnNoAd, id);
                return;
        }
    }

    static void StartLoad(Placement& placement) {
        if (!State().started || placement.adLoaded_ || placement.pendingLoad_) return;
        Detail::KitState& s = State();
        Simulator::LoadOutcome outcome = Simulator::LoadOutcome::Ad;
        if (!s.outcomes.empty()) {
            // Taken when the load starts, not when it ends, so a load cancelled by a disappearance
            // has used up its outcome. With Failed and NoAd queued, the first placement to start
            // gets Failed and the second NoAd.
            outcome = s.outcomes.front();
            s.outcomes.pop_front();
        }
        placement.pendingLoad_ =
            KitTimeline::After(Simulator::kLoadDelay, [target = Engine::Ref<Placement>(&placement), outcome] {
                if (Placement* live = target.Get()) Loaded(*live, outcome);
            });
    }

    static void Appeared(Placement& placement) {
        Detail::KitState& s = State();
        // The id is empty only before the first appearance, so enabling again keeps the id and
        // adds no second entry or count.
        if (placement.id_.empty()) {
            // Both kinds share one counter: from a fresh state, a video placement and then a
            // banner become "video-1" and "banner-2".
            placement.id_ = fmt::format("{}-{}", ToString(placement.kind_), s.nextId++);
            ++s.counts.shown;
            // Pruning at each registration keeps entries of destroyed placements from piling up.
            std::erase_if(s.placements, [](const Engine::Ref<Placement>& p) { return !p; });
            s.placements.emplace_back(&placement);
            Json line{{"call", "Register"}, {"placement", placement.id_}, {"kind", ToString(placement.kind_)}};
            line["name"] = placement.placementName;
            Detail::Record(std::move(line));
        }
        StartLoad(placement);
    }

    static void Disappeared(Placement& placement) {
        // Without the cancel, the old item would still deliver, next to the load begun by the next
        // appearance.
        if (placement.pendingLoad_) KitTimeline::Cancel(*placement.pendingLoad_);
        placement.pendingLoad_.reset();
    }
};

void Detail::LoadWhenDue(Placement& placement) { PlacementAccess::StartLoad(placement); }

// Leaves out the id, the ad flag and the pending load, so a copy registers under its own id and
// loads its own ad.
Placement::Placement(const Placement& other)
    : Engine::Component(other),
      placementName(other.placementName),
      kind_(other.kind_),
      clickInteractable_(other.clickInteractable_) {}

void Placement::SetClickInteractable(bool interactable) {
    // Before the first appearance there is no id to record, so the setting changes without a line.
    if (!id_.empty())
        Detail::Record(Json{{"call", "SetClickInteractable"}, {"placement", id_}, {"value", interactable}});
    clickInteractable_ = interactable;
}

void Placement::OnEnable() {
    Engine::Component::OnEnable();
    PlacementAccess::Appeared(*this);
}

void Placement::OnDisable() {
    Engine::Component::OnDisable();
    PlacementAccess::Disappeared(*this);
}

const char* ToString(PlacementKind kind) { return kind == PlacementKind::Video ? "video" : "banner"; }

}  // namespace Kits::Billboard
