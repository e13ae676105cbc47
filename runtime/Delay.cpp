/*
 * Makes a task that ends by a main-thread timer or by cancellation of its token. Out-of-range,
 * already canceled and zero delays are answered before any state is allocated. Otherwise both
 * callbacks share the task's setter and a link: each reads the other's handle under the link's
 * mutex, releases it, undoes the other and then tries to set the outcome.
 */
#include "runtime/Delay.h"

#include <memory>
#include <mutex>

#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"

namespace System {

namespace {
// What the timer and the cancellation callback share to undo each other.
struct DelayLink {
    std::mutex mutex;
    std::uint64_t timer = 0;
    CancellationTokenRegistration registration;
};
}  // namespace

Task<void> Delay(TimeSpan delay, CancellationToken token) {
    bool infinite = delay == TimeSpan::FromMilliseconds(-1);
    if (delay < TimeSpan::Zero() && !infinite)
        throw ArgumentOutOfRangeException(
            "delay",
            "The value needs to be either -1 (signifying an infinite timeout), 0, or a positive integer.");
    // Tested before the zero delay, so a zero delay with a canceled token gives a canceled task.
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    if (delay == TimeSpan::Zero()) return Task<>::CompletedTask();

    auto result = std::make_shared<detail::TaskState<void>>();
    // Held by the timer and the cancellation callback: with neither left the delay can never end.
    detail::TaskSetter<void> state(result);
    auto link = std::make_shared<DelayLink>();
    if (!infinite) {
        // Held across PostAt so that a timer callback on another thread waits until the id is
        // stored; otherwise its reset to 0 could be overwritten.
        std::lock_guard lock(link->mutex);
        link->timer = MainThread::PostAt(MainThread::Time() + delay, [state, link] {
            CancellationTokenRegistration registration;
            {
                std::lock_guard inner(link->mutex);
                registration = link->registration;
                link->timer = 0;
            }
            registration.Unregister();
            state->TrySetResult();
        });
    }
    if (token.CanBeCanceled()) {
        // Registered without the lock, because the callback locks the same mutex.
        auto registration = token.Register([state, link] {
            std::uint64_t timer;
            {
                std::lock_guard lock(link->mutex);
                timer = link->timer;
                link->timer = 0;
            }
            // Zero means an infinite delay or a timer that has already fired.
            if (timer) MainThread::CancelTimer(timer);
            state->TrySetCanceled();
        });
        std::lock_guard lock(link->mutex);
        link->registration = registration;
    }
    return Task<void>(result);
}

Task<void> Delay(int milliseconds, CancellationToken token) {
    return Delay(TimeSpan::FromMilliseconds(milliseconds), std::move(token));
}

}  // namespace System
