/*
 * Advances two clocks from the same frame time: one counts idle seconds, the other runs only while
 * its window is open.
 */
#include "services/ads_analytics/InactivityTimer.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Modules::Advertising {

namespace {

// The engine's primary pointer: the first finger, or the left mouse button.
bool PrimaryPointerDown() { return Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0); }

}  // namespace

void InactivityTimer::OnUpdate() {
    General::SingletonBehaviour<InactivityTimer>::OnUpdate();
    const float dt = Engine::Time::deltaTime();
    if (PrimaryPointerDown()) {
        inactivityTime = 0.0f;
    } else if (UpdateTimerCondition.IsEmpty() || UpdateTimerCondition()) {
        inactivityTime += dt;
        OnUpdateInactivityTimer.Raise();
    }
    if (interstitialBackgroundTimerAvailable) {
        interstitialBackgroundTimer += dt;
        // At 9.99 s a 0.02 s frame gives 10.01, so the window closes and its clock returns to
        // zero.
        if (interstitialBackgroundTimer >= InterstitialBackgroundWindowSeconds) {
            interstitialBackgroundTimer = 0.0f;
            interstitialBackgroundTimerAvailable = false;
        }
    }
}

}  // namespace Modules::Advertising
