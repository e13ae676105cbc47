#pragma once

#include "kits/billboard/PlacementEvents.h"

namespace Engine {
class Camera;
}

namespace Kits::Billboard {

// The in-scene billboard-ad kit stand-in. After Start, every placement component (VideoPlacement,
// BannerPlacement) that appears in a scene loads an ad a second later and reports it loaded,
// viewable and visible; a placement that appeared before the start loads a second after it.
// Simulator scripts failed loads and loads with no ad, and taps placements. Every call and event
// is a line of the outbox "billboard".
//
// Main thread only; events are raised on the main thread, timed on the engine's unscaled clock.
class BillboardKit {
public:
    static void Start();
    static bool IsStarted();
    // Whether a placement without an ad draws its placeholder frame (on until switched off).
    static void SetPlaceholderFrames(bool enabled);
    static bool PlaceholderFrames();
    // The camera the billboards face; none clears it.
    static void SetCamera(Engine::Camera* camera);
    static Engine::Camera* Camera();

    static PlacementEvents& Events();
};

}  // namespace Kits::Billboard
