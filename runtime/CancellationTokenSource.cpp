/*
 * Drives cancellation through one shared CancellationState that holds the disposed flag, the
 * pending timer id and the links to parent tokens, with its mutex guarding all three. Methods read
 * or take what they need under the mutex, then release it before running callbacks or
 * unregistering links. Timer and link callbacks hold the state weakly, so neither prolongs its
 * life.
 */
#include "runtime/CancellationTokenSource.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "runtime/CancellationState.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"

namespace System {

namespace {

const char* const kDisposedText = "The CancellationTokenSource has been disposed.";

}  // namespace

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(TimeSpan delay) : CancellationTokenSource() {
    CancelAfter(delay);
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    std::weak_ptr<detail::CancellationState> weak = linked.state_;
    for (const auto& token : tokens) {
        // An already canceled token runs this callback inside Register, so the mutex is locked
        // only after that call returns.
        auto registration = token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
        std::lock_guard lock(linked.state_->mutex);
        linked.state_->links.push_back(registration);
    }
    return linked;
}

bool CancellationTokenSource::IsCancellationRequested() const {
    return state_->IsCanceled();
}

CancellationToken CancellationTokenSource::Token() const {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->disposed) throw ObjectDisposedException({}, kDisposedText);
    }
    return CancellationToken(state_);
}

void CancellationTokenSource::Cancel() {
    std::uint64_t timer;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->disposed) throw ObjectDisposedException({}, kDisposedText);
        timer = state_->timerId;
    }
    // Id 0 means that no timer is pending.
    if (timer) MainThread::CancelTimer(timer);
    state_->Cancel();
}

void CancellationTokenSource::CancelAfter(TimeSpan delay) {
    bool infinite = delay == TimeSpan::FromMilliseconds(-1);
    if (delay < TimeSpan::Zero() && !infinite)
        throw ArgumentOutOfRangeException(
            "delay",
            "The value needs to be either -1 (signifying an infinite timeout), 0, or a positive integer.");
    std::uint64_t previous;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->disposed) throw ObjectDisposedException({}, kDisposedText);
        if (state_->IsCanceled()) return;
        // Taking the id out under the lock leaves just one caller to cancel the old timer. An
        // infinite delay stops after that, which disarms an earlier CancelAfter.
        previous = std::exchange(state_->timerId, 0);
    }
    if (previous) MainThread::CancelTimer(previous);
    if (infinite) return;
    std::weak_ptr<detail::CancellationState> weak = state_;
    std::uint64_t timer = MainThread::PostAt(MainThread::Time() + delay, [weak] {
        if (auto state = weak.lock()) state->Cancel();
    });
    std::lock_guard lock(state_->mutex);
    // The mutex was free while the timer was posted, so a Dispose or Cancel in that gap could not
    // see the new id; the state is therefore checked again.
    if (state_->disposed || state_->IsCanceled()) {
        MainThread::CancelTimer(timer);  // raced with Dispose or Cancel
        return;
    }
    state_->timerId = timer;
}

void CancellationTokenSource::Dispose() {
    std::uint64_t timer;
    std::vector<CancellationTokenRegistration> links;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->disposed) return;
        state_->disposed = true;
        timer = std::exchange(state_->timerId, 0);
        // The links are moved out because Unregister can wait for a callback running on another
        // thread, and that wait must not hold the mutex.
        links.swap(state_->links);
    }
    if (timer) MainThread::CancelTimer(timer);
    for (auto& link : links) link.Unregister();
}

}  // namespace System
