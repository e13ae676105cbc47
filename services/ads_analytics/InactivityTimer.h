#pragma once

#include "framework/core/singletons/SingletonBehaviour.h"
#include "runtime/Delegate.h"
#include "runtime/Event.h"

namespace Modules::Advertising {

// Counts the seconds without a touch, in scaled frame time, and raises OnUpdateInactivityTimer on
// every frame it counts (while the condition, when set, holds). A touch (the engine's primary
// pointer down) resets it. It also keeps the 10-second window after a failed after-background
// interstitial: opened by the game's manager, closed after 10 s of scaled time. A singleton kept
// across scenes under the persistent root. Main thread.
class InactivityTimer : public General::SingletonBehaviour<InactivityTimer> {
public:
    static constexpr float InterstitialBackgroundWindowSeconds = 10.0f;

    System::Event<> OnUpdateInactivityTimer;
    System::Func<bool> UpdateTimerCondition;

    float InactivityTime() const { return inactivityTime; }
    void ResetInactivityTimer() { inactivityTime = 0.0f; }
    float InterstitialBackgroundTimer() const { return interstitialBackgroundTimer; }
    void InterstitialBackgroundTimer(float value) { interstitialBackgroundTimer = value; }
    bool InterstitialBackgroundTimerAvailable() const { return interstitialBackgroundTimerAvailable; }
    void InterstitialBackgroundTimerAvailable(bool value) { interstitialBackgroundTimerAvailable = value; }

protected:
    void OnUpdate() override;

private:
    float inactivityTime = 0.0f;
    float interstitialBackgroundTimer = 0.0f;
    bool interstitialBackgroundTimerAvailable = false;
};

}  // namespace Modules::Advertising
