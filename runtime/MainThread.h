#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

#include "runtime/TimeSpan.h"

namespace System {

// The main thread and its work queue: the one hop back to the main thread for the whole
// program. Post from any thread; the frame loop calls Drain() once a frame on the main thread.
class MainThread {
public:
    using Item = std::function<void()>;

    // The calling thread becomes the main thread (the thread that starts the program is the
    // main thread until then).
    static void Record();
    static bool IsCurrent();
    static std::thread::id Id();

    static void Post(Item item);
    // Runs the items posted before this call, in order (items they post wait for the next
    // Drain), then the timers due on the time source. An item that throws goes to the error
    // handler and the rest still run. A Drain called inside a Drain does nothing. Called off the
    // main thread it throws InvalidOperationException.
    static void Drain();
    static std::size_t Pending();  // posted items not yet run

    // Runs `item` in the first Drain whose time is at or past `due`. Answers an id for CancelTimer.
    static std::uint64_t PostAt(TimeSpan due, Item item);
    static bool CancelTimer(std::uint64_t id);  // true when the timer was still waiting
    static std::size_t PendingTimers();

    // Receives what a posted item or timer throws; nullptr restores the default (stderr).
    static void SetErrorHandler(std::function<void(std::exception_ptr)> handler);
    // The time timers wait on; nullptr restores Clock::Monotonic.
    static void SetTimeSource(std::function<TimeSpan()> source);
    static TimeSpan Time();

    // Drops every waiting item and timer without running them (test isolation); work that
    // waited for one of them is dropped with it.
    static void Clear();
};

namespace detail {
// Used by blocking task waits on the main thread: runs what is queued even inside a Drain.
void PumpMainThread();
}  // namespace detail

// Post to the main thread, or run at once when already there.
void RunOnMainThread(MainThread::Item item);

}  // namespace System
