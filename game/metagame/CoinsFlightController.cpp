/*
 * Builds one tween sequence per call, in which copies of the template grow, scatter and converge
 * on the target. Completing, being killed and having nothing to animate all lead to the same
 * closure, which destroys the copies and then hands control back to the caller. Flights may
 * overlap: each keeps its own list of copies, while coins_ gathers those of every flight for
 * counting.
 */
#include "game/metagame/CoinsFlightController.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

namespace Code {

namespace Tw = Engine::Tween;

// Copies the settings but not coins_, so a cloned controller starts with no flights and doesn't
// count its source's copies.
CoinsFlightController::CoinsFlightController(const CoinsFlightController& other)
    : Engine::Component(other),
      targetRoot(other.targetRoot),
      coinPrefab(other.coinPrefab),
      flightOutCure(other.flightOutCure),
      flightOutTime(other.flightOutTime),
      flightCurve(other.flightCurve),
      flightTime(other.flightTime),
      scaleTime(other.scaleTime),
      flyingCoinsCount(other.flyingCoinsCount),
      movementRandomSide(other.movementRandomSide) {}

int CoinsFlightController::FlyingCount() const {
    int live = 0;
    for (const auto& coin : coins_)
        if (coin) ++live;
    return live;
}

void CoinsFlightController::ProcessCoinsAnimation(Engine::Transform* startTransform, System::Action<> onFinished) {
    const std::shared_ptr<Engine::Template> prefab = coinPrefab.Get();
    Engine::Transform* target = targetRoot.Get();
    if (!prefab || target == nullptr || startTransform == nullptr) {
        Engine::Debug::LogError("[CoinsFlightController] '" + (gameObject() ? gameObject()->name() : std::string()) +
                                "' has no " + (!prefab ? "item template" : target == nullptr ? "target" : "start") +
                                "; the flight is skipped");
        if (onFinished) onFinished();
        return;
    }
    std::vector<Engine::Ref<Engine::GameObject>> flight;
    Tw::Sequence sequence = Tw::NewSequence();
    for (int i = 0; i < flyingCoinsCount; ++i) {
        Engine::GameObject* coin = Engine::Object::Instantiate(*prefab, target);
        if (coin == nullptr) continue;
        coin->SetName("Coin" + std::to_string(i));
        Engine::Transform* t = coin->transform();
        t->SetPosition(startTransform->position());
        // The copy is a child of the target, so flattening local z puts it in the target's plane
        // whatever the depth of the start.
        Engine::Vector3 local = t->localPosition();
        local.z = 0.0f;
        t->SetLocalPosition(local);
        t->SetLocalScale(Engine::Vector3::zero);
        const Engine::Vector3 scatter(Engine::Random::Range(-movementRandomSide, movementRandomSide),
                                      Engine::Random::Range(-movementRandomSide, movementRandomSide), 0.0f);
        sequence.Insert(0.0f, Tw::DOScale(t, Engine::Vector3::one, scaleTime));
        // The scatter is relative to the start, while the next move is absolute and ends at the
        // parent's origin. With the defaults a coin is full size at 0.15 s, scattered at 0.3 s and
        // home at 0.8 s, which equals AnimationTime().
        sequence.Insert(0.0f, Tw::DOLocalMove(t, scatter, flightOutTime).SetRelative(true).SetEase(flightOutCure));
        sequence.Insert(flightOutTime, Tw::DOLocalMove(t, Engine::Vector3::zero, flightTime).SetEase(flightCurve));
        flight.emplace_back(coin);
        coins_.emplace_back(coin);
    }
    const Engine::Ref<CoinsFlightController> self(this);
    // The closure is copied into both OnComplete and OnKill, so the callback sits in shared
    // storage. Whichever copy runs first empties it, and the other then finds nothing to call.
    auto finish = std::make_shared<System::Action<>>(std::move(onFinished));
    auto end = [self, flight, finish] {
        for (const auto& coin : flight)
            if (coin) Engine::Object::Destroy(coin.Get());
        if (CoinsFlightController* controller = self.Get())
            std::erase_if(controller->coins_, [](const Engine::Ref<Engine::GameObject>& coin) { return !coin; });
        System::Action<> callback = std::move(*finish);
        *finish = {};
        if (callback) callback();
    };
    // A flight cut short (its copies destroyed with the box) still ends once.
    sequence.SetTarget(this).OnComplete(end).OnKill(end);
    // With a count of zero, or when no copy could be made, there is nothing to wait for. This must
    // come after the handlers are attached, or the callback would be missed.
    if (flight.empty()) sequence.Complete();
}

void CoinsFlightController::OnDestroy() {
    Tw::Kill(this, true);
    Engine::Component::OnDestroy();
}

}  // namespace Code
