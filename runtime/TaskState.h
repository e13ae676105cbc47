#pragma once

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/TimeSpan.h"

namespace System {

enum class TaskStatus { Running, RanToCompletion, Canceled, Faulted };

namespace detail {

// The shared outcome of a task: status, errors and the callbacks waiting for it. Settable once,
// from any thread. Continuations run on the completing thread, outside the lock.
//
// A task settled by hand is held by setters (TaskSetter: a completion source, a pending timer,
// the callback that follows another task). When the last setter lets go of a task still running,
// nothing can end it any more: it is abandoned, and its continuations (and any added later) are
// dropped without running. Dropping the continuation of an await destroys the awaiting frame, so
// work waiting on an abandoned task is freed instead of kept in a cycle with it. A task that never
// had a setter (a coroutine's own, which its frame settles) is never abandoned.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase() = default;

    TaskStatus Status() const { return status_.load(std::memory_order_acquire); }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }

    // Stores `continuation` and answers true, or answers false when already complete. On an
    // abandoned task it drops `continuation` and answers true.
    bool TryAddContinuation(std::function<void()> continuation);
    // Runs `continuation` on completion, or at once when already complete.
    void OnCompleted(std::function<void()> continuation);

    // Blocks until complete. On the main thread it keeps running the main-thread queue meanwhile
    // (even inside a Drain), so work that needs the main thread can finish.
    void Wait();
    bool WaitFor(TimeSpan timeout);

    bool TrySetException(std::exception_ptr error);
    // Faulted with every error; what an await throws is one AggregateException of them.
    bool TrySetExceptions(std::vector<std::exception_ptr> errors);
    // `error` is what an await throws; a TaskCanceledException when null.
    bool TrySetCanceled(std::exception_ptr error = nullptr);

    // Ends faulted or canceled exactly as `other` (which did not run to completion) ended.
    bool TryCopyFailure(const TaskStateBase& other);

    // What Result() and an await throw for a faulted or canceled task (null otherwise).
    std::exception_ptr Thrown() const;
    // The errors of a faulted task (empty otherwise).
    std::vector<std::exception_ptr> Errors() const;
    // Throws what the task ended with, when it did not run to completion.
    void ThrowIfFailed() const;

    int Id();

    void AddSetter() noexcept { setters_.fetch_add(1, std::memory_order_relaxed); }
    // The last setter gone while the task runs abandons it.
    void ReleaseSetter();
    bool IsAbandoned() const;

protected:
    // Completes under the lock with `store` run first; false when already complete.
    template <class Store>
    bool TryFinish(TaskStatus status, Store&& store) {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(mutex_);
            if (status_.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
            store();
            status_.store(status, std::memory_order_release);
            continuations.swap(continuations_);
        }
        cv_.notify_all();
        for (auto& c : continuations) c();
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::atomic<TaskStatus> status_{TaskStatus::Running};
    std::exception_ptr thrown_;
    std::vector<std::exception_ptr> errors_;
    std::vector<std::function<void()>> continuations_;
    std::atomic<int> id_{0};
    std::atomic<int> setters_{0};
    bool abandoned_ = false;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return TryFinish(TaskStatus::RanToCompletion, [&] { value_.emplace(std::move(value)); });
    }
    // Valid once the status is RanToCompletion.
    const T& Value() const { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
public:
    bool TrySetResult() {
        return TryFinish(TaskStatus::RanToCompletion, [] {});
    }
};

// A holder that can still settle a task: each copy counts as a setter of it (see TaskStateBase).
template <class T>
class TaskSetter {
public:
    explicit TaskSetter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) { state_->AddSetter(); }
    TaskSetter(const TaskSetter& other) : state_(other.state_) {
        if (state_) state_->AddSetter();
    }
    TaskSetter(TaskSetter&& other) noexcept : state_(std::move(other.state_)) {}
    TaskSetter& operator=(TaskSetter other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~TaskSetter() {
        if (state_) state_->ReleaseSetter();
    }

    TaskState<T>* operator->() const noexcept { return state_.get(); }
    const std::shared_ptr<TaskState<T>>& State() const noexcept { return state_; }

private:
    std::shared_ptr<TaskState<T>> state_;
};

// Resumes a suspended coroutine once. Dropped without resuming, it destroys the coroutine
// frame, so abandoned work does not leak (its own task then ends canceled); a frame that awaits
// on the main thread is destroyed there (posted when dropped elsewhere). Release() gives the
// frame up (it resumed some other way, or was destroyed by its owner).
class Resumer {
public:
    explicit Resumer(std::coroutine_handle<> handle, bool onMainThread = false)
        : handle_(handle), onMainThread_(onMainThread) {}
    Resumer(const Resumer&) = delete;
    Resumer& operator=(const Resumer&) = delete;
    ~Resumer();
    void Resume() {
        if (!done_.exchange(true)) handle_.resume();
    }
    void Release() { done_.store(true); }

private:
    std::coroutine_handle<> handle_;
    bool onMainThread_;
    std::atomic<bool> done_{false};
};

// Throws InvalidOperationException for a task without state.
[[noreturn]] void ThrowNoState();

// The continuation that resumes an awaiting coroutine: on the main thread when the await began
// there (posted when completion happens elsewhere), otherwise on the completing thread.
std::function<void()> ResumeContinuation(std::shared_ptr<Resumer> resumer, bool onMainThread);

}  // namespace detail
}  // namespace System
