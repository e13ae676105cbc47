#pragma once

#include <functional>

namespace Modules::Advertising {

// A countdown advanced by its owner: the callback runs once when the remaining time reaches 0.
// Main thread only.
class SimpleTimer {
public:
    SimpleTimer() = default;
    SimpleTimer(float duration, std::function<void()> callback);

    // Stores both; a duration of about 0 is over at once: the remaining time is 0 and the
    // callback runs.
    void ResetTimer(float duration, std::function<void()> callback);
    // Nothing while the remaining time is 0 or less; otherwise subtracts, and on reaching 0 or
    // less sets it to 0 and runs the callback.
    void CustomUpdate(float elapsed);
    float RemainingTime() const { return remainingTime_; }

    std::function<void()> completeCallback;

private:
    void Complete();

    float remainingTime_ = 0.0f;
};

}  // namespace Modules::Advertising
