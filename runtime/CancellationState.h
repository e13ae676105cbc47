/*
 * Carries one cancellation from the source to its callbacks. Cancel sets the flag, signals the
 * stop source, then takes callbacks off the list one at a time and runs them without the mutex, so
 * they may call Register or Unregister themselves. The executing id and thread let Unregister tell
 * a callback that is running from one that is gone.
 */
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "runtime/CancellationToken.h"
#include "runtime/Exceptions.h"

namespace System {

namespace detail {

// Shared by a source and its tokens: the flag, the stop source and the callbacks.
class CancellationState {
public:
    bool IsCanceled() const { return canceled_.load(std::memory_order_acquire); }
    std::stop_token StopToken() const { return source_.get_token(); }

    std::uint64_t Register(std::function<void()> callback) {
        {
            std::lock_guard lock(mutex);
            // Checked under the mutex that Cancel holds to set the flag, so a callback is either
            // listed in time for Cancel to find it or run below, never lost.
            if (!canceled_.load(std::memory_order_relaxed)) {
                std::uint64_t id = nextId_++;
                callbacks_.push_back({id, std::move(callback)});
                return id;
            }
        }
        callback();  // already canceled: run here
        // Ids start at 1, so 0 means nothing is registered.
        return 0;
    }

    bool Unregister(std::uint64_t id) {
        std::unique_lock lock(mutex);
        auto found =
            std::find_if(callbacks_.begin(), callbacks_.end(), [id](const Entry& e) { return e.id == id; });
        if (found != callbacks_.end()) {
            // Moved out so that the callback, and whatever it captured, is destroyed after the
            // unlock.
            auto dropped = std::move(found->callback);
            callbacks_.erase(found);
            lock.unlock();
            return true;
        }
        // If the callback is running on another thread, wait until it returns, so the caller may
        // then free what it uses. On the running thread itself that wait would never end, so a
        // callback that unregisters itself gets false at once.
        if (executingId_ == id && executingThread_ != std::this_thread::get_id())
            done_.wait(lock, [&] { return executingId_ != id; });
        return false;
    }

    // Answers false when already canceled.
    bool Cancel() {
        {
            std::lock_guard lock(mutex);
            // Only the first caller gets past this, so the callbacks are run by a single thread.
            if (canceled_.load(std::memory_order_relaxed)) return false;
            canceled_.store(true, std::memory_order_release);
            timerId = 0;
        }
        source_.request_stop();
        std::vector<std::exception_ptr> errors;
        while (true) {
            Entry entry;
            {
                std::lock_guard lock(mutex);
                if (callbacks_.empty()) break;
                // Taken from the back: callbacks registered as 1, 2, 3 run as 3, 2, 1.
                entry = std::move(callbacks_.back());
                callbacks_.pop_back();
                executingId_ = entry.id;
                executingThread_ = std::this_thread::get_id();
            }
            try {
                entry.callback();
            } catch (...) {
                // A throwing callback doesn't stop the rest; the errors are thrown together at the
                // end, in place of answering true.
                errors.push_back(std::current_exception());
            }
            {
                std::lock_guard lock(mutex);
                executingId_ = 0;
            }
            // Wakes an Unregister waiting for this id, after executingId_ was cleared under the
            // mutex.
            done_.notify_all();
        }
        if (!errors.empty()) throw AggregateException(std::move(errors));
        return true;
    }

    // Kept by the source under `mutex`.
    std::mutex mutex;
    bool disposed = false;
    std::uint64_t timerId = 0;
    std::vector<CancellationTokenRegistration> links;

private:
    struct Entry {
        std::uint64_t id = 0;
        std::function<void()> callback;
    };
    std::atomic<bool> canceled_{false};
    std::stop_source source_;
    std::condition_variable done_;
    std::vector<Entry> callbacks_;
    std::uint64_t nextId_ = 1;
    std::uint64_t executingId_ = 0;
    std::thread::id executingThread_;
};

}  // namespace detail

}  // namespace System
