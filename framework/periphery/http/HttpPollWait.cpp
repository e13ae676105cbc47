/*
 * Lets a coroutine sleep between polls and be woken early. Next posts a timer and returns a task;
 * that task is completed by the timer or by End, which the done signal and the token's callback
 * call. They meet in Shared, whose mutex guards the flags, the timer id and the current wait.
 */
#include "framework/periphery/http/HttpPollWait.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "runtime/MainThread.h"
#include "runtime/TaskCompletionSource.h"

namespace Http {

// What the wait, its timer, the done signal and the token's callback share. The current wait's
// completion source is held by its timer alone, so a timer dropped unfired (MainThread::Clear)
// abandons the wait and frees the work awaiting it.
struct HttpPollWait::Shared {
    enum class Wake { Done, Canceled };

    std::mutex mutex;
    std::weak_ptr<System::TaskCompletionSource<>> waiting;
    std::uint64_t timer = 0;
    bool done = false;
    bool canceled = false;

    // The flags outlast the current wait, so a signal that comes between two waits is seen by the
    // following Next.
    void End(Wake why) {
        std::shared_ptr<System::TaskCompletionSource<>> current;
        std::uint64_t pending = 0;
        {
            std::lock_guard lock(mutex);
            if (why == Wake::Done) done = true;
            if (why == Wake::Canceled) canceled = true;
            // This strong reference must be taken before CancelTimer, which may drop the timer's
            // callback and with it the only other owner of the source.
            current = waiting.lock();
            waiting.reset();
            pending = std::exchange(timer, 0);
        }
        // From here on the mutex is free: completing the source may resume code that calls Next,
        // which locks it again.
        if (pending) System::MainThread::CancelTimer(pending);
        if (!current) return;
        if (why == Wake::Canceled)
            current->TrySetCanceled();
        else
            current->TrySetResult();
    }
};

HttpPollWait::HttpPollWait(const System::Task<>& done, const System::CancellationToken& token)
    : shared_(std::make_shared<Shared>()) {
    // Both callbacks own Shared, not this object, so a late signal after destruction still finds
    // valid memory.
    done.StatePtr()->OnCompleted([shared = shared_] { shared->End(Shared::Wake::Done); });
    registration_ = token.Register([shared = shared_] { shared->End(Shared::Wake::Canceled); });
}

HttpPollWait::~HttpPollWait() {
    registration_.Unregister();
    std::uint64_t pending = 0;
    {
        std::lock_guard lock(shared_->mutex);
        pending = std::exchange(shared_->timer, 0);
    }
    if (pending) System::MainThread::CancelTimer(pending);
}

System::Task<> HttpPollWait::Next(System::TimeSpan interval) {
    auto next = std::make_shared<System::TaskCompletionSource<>>();
    // Held across PostAt, so End cannot run between storing the wait and storing its timer id.
    std::lock_guard lock(shared_->mutex);
    // Cancellation is tested first and wins when both flags are set.
    if (shared_->canceled) return System::Task<>::FromCanceled();
    if (shared_->done) return System::Task<>::CompletedTask();
    shared_->waiting = next;
    shared_->timer = System::MainThread::PostAt(System::MainThread::Time() + interval, [shared = shared_, next] {
        {
            std::lock_guard inner(shared->mutex);
            // A callback that runs late must not clear the wait or timer id of a newer Next.
            if (shared->waiting.lock() == next) {
                shared->waiting.reset();
                shared->timer = 0;
            }
        }
        next->TrySetResult();
    });
    return next->Task();
}

}  // namespace Http
