#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/resources/SettingsRecord.h"
#include "runtime/Delegate.h"

namespace Engine {
class Transform;
}

namespace Code {

// The authored curves and times of the cream-loss hint (kPath).
struct DontLooseCreamSettings {
    static constexpr const char* kPath = "UI/Gameplay/DontLooseCream";

    Engine::AnimationCurve dontLooseAppearCurve;
    float dontLooseAppearDuration = 0.3f;
    Engine::AnimationCurve dontLooseDisappearCurve;
    float dontLooseDisappearDuration = 0.3f;
    Engine::AnimationCurve idleAnimationFirstHalfCurve;
    Engine::AnimationCurve idleAnimationSecondHalfCurve;
    float idleAnimationScale = 1.05f;
    float idleAnimationDelay = 0.1f;
    float dontLooseIdleAnimationDuration = 0.3f;
    float dontLooseMinShowTime = 1.0f;
};
CREAMLINE_SETTINGS_RECORD(DontLooseCreamSettings, dontLooseAppearCurve, dontLooseAppearDuration,
                          dontLooseDisappearCurve, dontLooseDisappearDuration, idleAnimationFirstHalfCurve,
                          idleAnimationSecondHalfCurve, idleAnimationScale, idleAnimationDelay,
                          dontLooseIdleAnimationDuration, dontLooseMinShowTime)

// The "don't lose the cream" hint on the gameplay screen: cream lost outside the fever zone
// scales the hint in and starts a gentle idle pulse; it scales out once at least
// dontLooseMinShowTime seconds have passed both since it appeared and since the last loss, and
// at once in the fever zone. Times are read from the monotonic clock (System::Clock), so changes
// of the wall clock do not matter. OnCreamLost is the level controller's handler. Main thread
// only.
class DontLooseCreamController : public Engine::Component {
public:
    DontLooseCreamController() = default;
    DontLooseCreamController(const DontLooseCreamController& other) = default;

    // Asks whether the nozzle is over the fever zone (the level controller's flag); empty: never.
    void Bind(System::Func<bool> isTubeInFeverZone);
    // Handler of the level controller's OnCreamLost.
    void OnCreamLost();
    // Takes the authored values at `path`; false (logged, nothing changed) when it is missing.
    bool LoadSettings(const std::string& path = DontLooseCreamSettings::kPath);

    bool IsShowing() const { return isShowing_; }
    bool IsHiding() const { return isHiding_; }

    // Editor values.
    Engine::Ref<Engine::Transform> dontLooseCream;
    DontLooseCreamSettings settings;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool InFeverZone() const;
    bool Visible() const;
    void Show();
    void StartIdleAnimation();
    void Hide();
    static double Now();

    System::Func<bool> isTubeInFeverZone_;
    // Monotonic seconds; none: not set.
    std::optional<double> creamLostTime_;
    std::optional<double> showTime_;
    bool isShowing_ = false;
    bool isHiding_ = false;
};

}  // namespace Code
