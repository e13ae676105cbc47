#pragma once

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/Task.h"

namespace System {

// A task settled by hand, from any thread. Copies share the task. Continuations of the task
// run on the thread that settles it (awaits still hop to the main thread where they began).
// When the last copy goes without settling it, the task can never end: it stays running, and
// the work awaiting it is dropped (its frames destroyed, their own tasks canceled).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    System::Task<T> Task() const { return System::Task<T>(state_.State()); }

    // The Set forms throw InvalidOperationException when the task is already settled.
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) { Require(TrySetResult(std::move(value))); }
    void SetResult() requires std::is_void_v<T> { Require(TrySetResult()); }
    void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
    void SetException(std::vector<std::exception_ptr> errors) { Require(TrySetException(std::move(errors))); }
    void SetCanceled() { Require(TrySetCanceled()); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) { return state_->TrySetResult(std::move(value)); }
    bool TrySetResult() requires std::is_void_v<T> { return state_->TrySetResult(); }
    bool TrySetException(std::exception_ptr error) { return state_->TrySetException(std::move(error)); }
    // Several errors: the task's Exception() is one AggregateException of them.
    bool TrySetException(std::vector<std::exception_ptr> errors) {
        return errors.size() == 1 ? state_->TrySetException(errors.front())
                                  : state_->TrySetExceptions(std::move(errors));
    }
    bool TrySetCanceled() { return state_->TrySetCanceled(); }

private:
    static void Require(bool settled) {
        if (!settled)
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already completed.");
    }
    detail::TaskSetter<T> state_;
};

}  // namespace System
