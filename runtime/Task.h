#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"
#include "runtime/TaskState.h"

namespace System {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

template <class T>
class TaskPromise;

// Settles a coroutine's task once its frame is gone, so locals are destroyed before
// continuations run.
template <class Promise>
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
        Promise& promise = handle.promise();
        auto finish = promise.TakeFinish();
        promise.finished = true;
        handle.destroy();
        finish();
    }
    void await_resume() const noexcept {}
};

// An OperationCanceledException leaving a coroutine cancels its task; other errors fault it.
inline void SettleError(TaskStateBase& state, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        state.TrySetCanceled(error);
    } catch (...) {
        state.TrySetException(error);
    }
}

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : state(std::make_shared<TaskState<T>>()) {}
    ~TaskPromiseBase() {
        // A frame destroyed while suspended (its awaited work was dropped) ends canceled.
        if (!finished) state->TrySetCanceled();
    }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter<TaskPromise<T>> final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::shared_ptr<TaskState<T>> state;
    std::exception_ptr error;
    bool finished = false;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    auto TakeFinish() {
        return [state = this->state, error = this->error, value = std::move(value_)]() mutable {
            if (error)
                SettleError(*state, error);
            else
                state->TrySetResult(std::move(*value));
        };
    }

private:
    std::optional<T> value_;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    Task<void> get_return_object();
    void return_void() const noexcept {}
    auto TakeFinish() {
        return [state = this->state, error = this->error] {
            if (error)
                SettleError(*state, error);
            else
                state->TrySetResult();
        };
    }
};

// The await of a task. Its continuation owns the suspended frame: dropped (the task abandoned)
// it destroys the frame. A frame destroyed some other way gives the continuation up, so it is
// never resumed or destroyed again.
template <class T>
struct TaskAwaiter {
    TaskAwaiter(std::shared_ptr<TaskState<T>> awaited) : state(std::move(awaited)) {}
    TaskAwaiter(const TaskAwaiter&) = delete;
    TaskAwaiter& operator=(const TaskAwaiter&) = delete;
    ~TaskAwaiter() {
        if (auto pending = resumer.lock()) pending->Release();
    }

    bool await_ready() const { return state->IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) {
        bool onMain = MainThread::IsCurrent();
        auto owned = std::make_shared<Resumer>(handle, onMain);
        resumer = owned;
        // Once the continuation is stored the frame may resume or be destroyed at any time.
        auto awaited = state;
        if (awaited->TryAddContinuation(ResumeContinuation(owned, onMain))) return true;
        owned->Release();  // completed meanwhile: go on at once
        return false;
    }
    T await_resume() const {
        state->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) return state->Value();
    }

    std::shared_ptr<TaskState<T>> state;
    std::weak_ptr<Resumer> resumer;  // while suspended
};

template <class State>
void RequireState(const State& state) {
    if (!state) ThrowNoState();
}

}  // namespace detail

// An eager coroutine task: a coroutine returning Task<T> runs at once up to its first
// suspension. Copies share one outcome. An await resumes on the main thread when it began
// there (through the main-thread queue if the task completes on another thread, inline if it
// completes on the main thread); elsewhere it resumes on the completing thread. An
// OperationCanceledException leaving a coroutine cancels its task. A coroutine awaiting a task
// that can never end (abandoned: see TaskStateBase) is destroyed without resuming, and its own
// task ends canceled. T must be copyable.
template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    Task() = default;  // no state: every operation throws InvalidOperationException
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    // Task<int>::FromResult(5); on Task<> the type comes from the value: Task<>::FromResult(5).
    template <class U>
    static auto FromResult(U&& value) {
        using R = std::conditional_t<std::is_void_v<T>, std::decay_t<U>, T>;
        auto state = std::make_shared<detail::TaskState<R>>();
        state->TrySetResult(R(std::forward<U>(value)));
        return Task<R>(state);
    }
    static Task<void> CompletedTask() {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->TrySetResult();
        return Task<void>(state);
    }
    static Task FromException(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetException(error);
        return Task(state);
    }
    static Task FromCanceled() {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetCanceled();
        return Task(state);
    }

    bool IsValid() const { return state_ != nullptr; }
    TaskStatus Status() const { return State().Status(); }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    int Id() const { return state_ ? state_->Id() : 0; }

    // The error of a faulted task (an AggregateException when it gathered several); null otherwise.
    std::exception_ptr Exception() const { return IsFaulted() ? state_->Thrown() : nullptr; }
    // Every error of a faulted task, in order.
    std::vector<std::exception_ptr> Errors() const { return State().Errors(); }

    // Blocks until done; on the main thread it runs the main-thread queue meanwhile (even inside
    // a Drain), so work that needs the main thread can finish. Rethrows nothing.
    void Wait() const { State().Wait(); }
    bool Wait(TimeSpan timeout) const { return State().WaitFor(timeout); }

    // Waits, then answers the value or rethrows what the task ended with.
    T Result() const {
        Wait();
        state_->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) return state_->Value();
    }
    // Rethrows the error of a completed faulted or canceled task; nothing otherwise.
    void ThrowIfFailed() const { State().ThrowIfFailed(); }

    // Calls `f(task)` once this task completes (on the main thread when called there, as an
    // await would resume) and answers a task of its result. A Task result is not unwrapped.
    template <class F>
    auto ContinueWith(F f) const -> Task<std::invoke_result_t<F&, const Task&>> {
        using R = std::invoke_result_t<F&, const Task&>;
        detail::RequireState(state_);
        auto result = std::make_shared<detail::TaskState<R>>();
        detail::TaskSetter<R> next(result);
        auto callback = std::make_shared<F>(std::move(f));
        bool onMain = MainThread::IsCurrent();
        Task self = *this;
        state_->OnCompleted([self, next, callback, onMain] {
            auto run = [self, next, callback] {
                try {
                    if constexpr (std::is_void_v<R>) {
                        (*callback)(self);
                        next->TrySetResult();
                    } else {
                        next->TrySetResult((*callback)(self));
                    }
                } catch (...) {
                    next->TrySetException(std::current_exception());
                }
            };
            if (onMain && !MainThread::IsCurrent())
                MainThread::Post(run);
            else
                run();
        });
        return Task<R>(result);
    }

    detail::TaskAwaiter<T> operator co_await() const {
        detail::RequireState(state_);
        return {state_};
    }

    const std::shared_ptr<detail::TaskState<T>>& StatePtr() const { return state_; }
    bool operator==(const Task& other) const { return state_ == other.state_; }

private:
    detail::TaskState<T>& State() const {
        if (!state_) detail::ThrowNoState();
        return *state_;
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(this->state);
}
}  // namespace detail

// co_await ResumeOnMainThread(): continues on the main thread (at once when already there).
struct ResumeOnMainThread {
    bool await_ready() const { return MainThread::IsCurrent(); }
    void await_suspend(std::coroutine_handle<> handle) const {
        auto resumer = std::make_shared<detail::Resumer>(handle, true);
        MainThread::Post([resumer] { resumer->Resume(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace System
