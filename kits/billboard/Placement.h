#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace Kits::Billboard {

enum class PlacementKind { Video, Banner };

// A billboard placement of the kit: a scene component on which the kit shows an ad. It joins
// the kit when it appears (enabled and active) and leaves it when it disappears; a disappearance
// before its ad loaded drops that load. Taps reach it only while ClickInteractable. Main thread
// only.
class Placement : public Engine::Component {
public:
    PlacementKind Kind() const { return kind_; }
    // Unique in the process ("video-3"), given at the first appearance; "" before it.
    const std::string& Id() const { return id_; }
    bool ClickInteractable() const { return clickInteractable_; }
    void SetClickInteractable(bool interactable);
    bool IsAdLoaded() const { return adLoaded_; }

    // The placement's name in the ad network, set on its template.
    std::string placementName;

protected:
    explicit Placement(PlacementKind kind) : kind_(kind) {}
    Placement(const Placement& other);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PlacementAccess;

    PlacementKind kind_;
    std::string id_;
    bool clickInteractable_ = true;
    bool adLoaded_ = false;
    std::optional<std::uint64_t> pendingLoad_;
};

const char* ToString(PlacementKind kind);

}  // namespace Kits::Billboard
