#pragma once

#include <functional>

#include "engine/math/AnimationCurve.h"

namespace Engine {
class Transform;
}

namespace Code {

// The gain bounce of the wallet counters: `transform` grows to `scale` times its current scale
// over half of `duration` with `curve` and comes back (two yoyo loops), the tween targeting
// `owner`. `peak` runs once, when the first half ends or, when the tween is completed or killed
// with completion before that, on completion; `done` runs last. Without a transform both run at
// once. Main thread only.
class CounterBounce {
public:
    static void Play(const void* owner, Engine::Transform* transform, float scale, const Engine::AnimationCurve& curve,
                     float duration, std::function<void()> peak, std::function<void()> done = {});
};

}  // namespace Code
