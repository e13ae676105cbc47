#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/AnimationCurve.h"
#include "engine/resources/AssetRef.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Code {

// The flight of won coins (or stars) to a counter: ProcessCoinsAnimation makes flyingCoinsCount
// copies of the item template under targetRoot ("Coin0", "Coin1", ...) at the start's world
// position, grows them from zero, scatters each by a random offset within movementRandomSide and
// flies them to the target's origin; when the flight ends the copies are destroyed and the
// caller's callback runs once. A missing template or target is logged and the callback runs at
// once. The sequence targets the controller; destroying the controller completes it, so the
// callback still runs. Called by the counters and the result boxes. Main thread only.
class CoinsFlightController : public Engine::Component {
public:
    CoinsFlightController() = default;
    CoinsFlightController(const CoinsFlightController& other);

    Engine::Ref<Engine::Transform> targetRoot;
    Engine::AssetRef<Engine::Template> coinPrefab;
    Engine::AnimationCurve flightOutCure = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float flightOutTime = 0.3f;
    Engine::AnimationCurve flightCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float flightTime = 0.5f;
    float scaleTime = 0.15f;
    int flyingCoinsCount = 7;
    float movementRandomSide = 50.0f;

    float AnimationTime() const { return flightOutTime + flightTime; }

    void ProcessCoinsAnimation(Engine::Transform* startTransform, System::Action<> onFinished);
    // The copies of the flights in progress.
    int FlyingCount() const;

protected:
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> coins_;
};

}  // namespace Code
