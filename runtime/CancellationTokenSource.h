#pragma once

#include <memory>
#include <vector>

#include "runtime/CancellationToken.h"
#include "runtime/TimeSpan.h"

namespace System {

// Signals cancellation to its tokens. Copies share one source. Built over std::stop_source.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    // Cancels after `delay` on the main-thread time source (the clock Delay waits on).
    explicit CancellationTokenSource(TimeSpan delay);

    // Canceled when any of `tokens` is.
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& a,
                                                           const CancellationToken& b) {
        return CreateLinkedTokenSource(std::vector<CancellationToken>{a, b});
    }

    bool IsCancellationRequested() const;
    // Throws ObjectDisposedException after Dispose.
    CancellationToken Token() const;

    // Runs the registered callbacks on this thread; a second Cancel does nothing. Throws
    // AggregateException of the callbacks' errors after running all of them, and
    // ObjectDisposedException after Dispose.
    void Cancel();
    // Cancels in the first MainThread::Drain at least `delay` later on the main-thread time
    // source; a later call replaces the earlier one; -1 ms never. Negative otherwise throws.
    void CancelAfter(TimeSpan delay);
    void CancelAfter(int milliseconds) { CancelAfter(TimeSpan::FromMilliseconds(milliseconds)); }

    // Stops a pending CancelAfter and unlinks from the tokens this source was linked to.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace System
