/*
 * Hands out small thread numbers: a shared atomic counter supplies them, and thread-local storage
 * keeps them.
 */
#include "runtime/ThreadId.h"

#include <atomic>

#include "runtime/MainThread.h"

namespace System {

int CurrentManagedThreadId() {
    if (MainThread::IsCurrent()) return 1;
    static std::atomic<int> next{2};
    thread_local const int id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

}  // namespace System
