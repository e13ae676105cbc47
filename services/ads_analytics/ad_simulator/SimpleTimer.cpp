#include "services/ads_analytics/ad_simulator/SimpleTimer.h"

#include <utility>

#include "engine/math/Mathf.h"

namespace Modules::Advertising {

SimpleTimer::SimpleTimer(float duration, std::function<void()> callback) { ResetTimer(duration, std::move(callback)); }

void SimpleTimer::ResetTimer(float duration, std::function<void()> callback) {
    completeCallback = std::move(callback);
    // A countdown of about 0 is over at once; kept at its tiny value it would fire again.
    remainingTime_ = Engine::Mathf::Approximately(duration, 0.0f) ? 0.0f : duration;
    if (remainingTime_ == 0.0f) Complete();
}

void SimpleTimer::CustomUpdate(float elapsed) {
    if (remainingTime_ <= 0.0f) return;
    remainingTime_ -= elapsed;
    if (remainingTime_ <= 0.0f) {
        remainingTime_ = 0.0f;
        Complete();
    }
}

void SimpleTimer::Complete() {
    // The callback may reset this timer.
    if (std::function<void()> callback = completeCallback) callback();
}

}  // namespace Modules::Advertising
