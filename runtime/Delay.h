#pragma once

#include "runtime/CancellationToken.h"
#include "runtime/Task.h"
#include "runtime/TimeSpan.h"

namespace System {

// A task that completes in the first MainThread::Drain at least `delay` later on the
// main-thread time source (MainThread::SetTimeSource; Clock::Monotonic by default). Zero
// completes at once; -1 ms waits until canceled; other negative delays throw
// ArgumentOutOfRangeException. Canceling the token cancels the task (an await throws
// TaskCanceledException); an already canceled token gives a canceled task. A delay that can no
// longer end (no end and no token, its timer dropped by MainThread::Clear, its token's source
// gone) stays running and drops the work awaiting it.
Task<void> Delay(TimeSpan delay, CancellationToken token = {});
Task<void> Delay(int milliseconds, CancellationToken token = {});

}  // namespace System
