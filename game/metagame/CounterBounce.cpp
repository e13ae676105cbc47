/*
 * Scales a transform up and back with a two-loop tween and guarantees that both callbacks run once
 * each, peak before done, however the tween ends.
 */
#include "game/metagame/CounterBounce.h"

#include <memory>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

namespace Code {

namespace Tw = Engine::Tween;

namespace {
// Copies of the returned function share one held action. It is emptied before the call, so a
// repeated or nested call does nothing.
std::function<void()> Once(std::function<void()> action) {
    auto held = std::make_shared<std::function<void()>>(std::move(action));
    return [held] {
        std::function<void()> taken = std::move(*held);
        *held = nullptr;
        if (taken) taken();
    };
}
}  // namespace

void CounterBounce::Play(const void* owner, Engine::Transform* transform, float scale,
                         const Engine::AnimationCurve& curve, float duration, std::function<void()> peak,
                         std::function<void()> done) {
    auto runPeak = Once(std::move(peak));
    // Calls peak first in case the tween ended before its first half did; if peak has already run,
    // that call is empty.
    auto finish = [runPeak, runDone = Once(std::move(done))] {
        runPeak();
        runDone();
    };
    Tw::Tween tween;
    // Each loop takes half the time: a duration of 0.4 gives 0.2 up and 0.2 back.
    if (transform != nullptr) tween = Tw::DOScale(transform, transform->localScale() * scale, duration * 0.5f);
    if (!tween) {
        finish();
        return;
    }
    // A kill without completion still ends the change, so no caller waits for ever.
    tween.SetEase(curve)
        .SetLoops(2, Engine::Tween::LoopType::Yoyo)
        .SetTarget(owner)
        .OnStepComplete(runPeak)
        .OnComplete(finish)
        .OnKill(finish);
}

}  // namespace Code
