#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "runtime/Delegate.h"

namespace Engine {
class Camera;
class Text;
}  // namespace Engine

namespace Code {

// The key counters of the gameplay screen, listening to the inventory's key event while enabled.
// A key picked up in the level (a change with a root) flies from the root to the counter's place
// on screen: that place as a viewport point of canvasCamera, at the root's depth before the
// gameplay camera (the main camera), turned back into a world point by it; the root moves there
// while it shrinks to targetScale. Then:
//   KeysCounterController   bounces (earlier bounces completed first), shows the count and runs
//                           the callback at the peak;
//   KeysProgressController  shows exactly the slots below the count, bounces the current key's
//                           slot alongside any earlier bounce and runs the callback at the peak.
// Without a root (or without cameras) the count is shown and the callback runs at once. The
// callback is the change's once-only one (ChangeCallback). Main thread only.
class KeysCounterController : public Engine::Component {
public:
    KeysCounterController() = default;
    KeysCounterController(const KeysCounterController& other) = default;

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Camera> canvasCamera;
    Engine::AnimationCurve flyingMoveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve flyingScaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float targetScale = 0.1f;
    float flyingDuration = 1.0f;
    Engine::AnimationCurve bounceCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float targetBounceScale = 1.1f;
    float bounceDuration = 1.0f;

    void OnKeysChanged(int amount, Engine::Ref<Engine::Transform> animationRoot, System::Action<> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

public:
    // The end of a key's flight (called by the flight).
    void ArrivedFromFlight(System::Action<> callback);

private:
    void ShowCount();
};

class KeysProgressController : public Engine::Component {
public:
    KeysProgressController() = default;
    KeysProgressController(const KeysProgressController& other) = default;

    Engine::Ref<Engine::Camera> canvasCamera;
    // One slot a key; at least the key cap (three).
    std::vector<Engine::Ref<Engine::Transform>> keys;
    Engine::AnimationCurve flyingMoveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve flyingScaleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float targetScale = 0.1f;
    float flyingDuration = 1.0f;
    Engine::AnimationCurve bounceCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float targetBounceScale = 1.1f;
    float bounceDuration = 1.0f;

    // The slot of the last key held, or none.
    Engine::Transform* CurrentKey() const;

    void OnKeysChanged(int amount, Engine::Ref<Engine::Transform> animationRoot, System::Action<> callback);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

public:
    // The end of a key's flight (called by the flight).
    void ArrivedFromFlight(System::Action<> callback);

private:
    void ShowSlots();
};

// Where a key flying from `root` lands to reach `target` on the canvas: `target` seen by the
// canvas camera, at the root's depth before the gameplay camera, back in the world. None without
// either camera.
bool KeyFlightPoint(const Engine::Camera* canvasCamera, const Engine::Camera* gameplayCamera,
                    const Engine::Transform& target, const Engine::Transform& root, Engine::Vector3& point);

}  // namespace Code
