#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

namespace System {

namespace detail {
class CancellationState;
}

// Undoes one Register. Dropping it leaves the callback registered, as in the managed runtime.
class CancellationTokenRegistration {
public:
    CancellationTokenRegistration() = default;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}

    // Removes the callback; if it is running on another thread, waits for it to finish.
    // Answers whether it was removed before running.
    bool Unregister();
    void Dispose() { Unregister(); }

private:
    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// Observes a CancellationTokenSource. The default token can never be canceled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(bool canceled);
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceledException once canceled.
    void ThrowIfCancellationRequested() const;

    // Calls `callback` on the canceling thread when canceled (at once, here, when already
    // canceled). Callbacks run newest first. A callback that throws does not stop the others;
    // Cancel() then throws one AggregateException of their errors.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    // The same cancellation as a standard stop token.
    std::stop_token StopToken() const;

    bool operator==(const CancellationToken& other) const { return state_ == other.state_; }
    const std::shared_ptr<detail::CancellationState>& State() const { return state_; }

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace System
