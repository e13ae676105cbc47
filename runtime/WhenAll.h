#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <type_traits>
#include <vector>

#include "runtime/Task.h"

namespace System {

namespace detail {

// Calls `done` once every state has completed (at once for none), on the last completing thread.
template <class Done>
void WhenAllStates(std::vector<std::shared_ptr<TaskStateBase>> states, Done done) {
    if (states.empty()) {
        done(states);
        return;
    }
    auto shared = std::make_shared<std::vector<std::shared_ptr<TaskStateBase>>>(std::move(states));
    auto remaining = std::make_shared<std::atomic<std::size_t>>(shared->size());
    auto callback = std::make_shared<Done>(std::move(done));
    for (const auto& state : *shared) {
        if (!state) throw InvalidOperationException("The task has no state.");
    }
    for (std::size_t i = 0; i < shared->size(); ++i) {
        (*shared)[i]->OnCompleted([shared, remaining, callback] {
            if (remaining->fetch_sub(1) == 1) (*callback)(*shared);
        });
    }
}

// Settles `out` from finished states: faulted with every error in order when any faulted,
// else canceled when any was canceled; answers true when `out` must still get its result.
inline bool SettleFailures(const std::vector<std::shared_ptr<TaskStateBase>>& states, TaskStateBase& out) {
    std::vector<std::exception_ptr> errors;
    bool canceled = false;
    for (const auto& state : states) {
        if (state->Status() == TaskStatus::Faulted) {
            auto inner = state->Errors();
            errors.insert(errors.end(), inner.begin(), inner.end());
        } else if (state->Status() == TaskStatus::Canceled) {
            canceled = true;
        }
    }
    if (!errors.empty()) {
        out.TrySetExceptions(std::move(errors));
        return false;
    }
    if (canceled) {
        out.TrySetCanceled();
        return false;
    }
    return true;
}

}  // namespace detail

// A task that completes when all of `tasks` have. When any faulted it faults with every error
// of every faulted task, in task order, gathered into one AggregateException (its Errors() are
// the inner errors); otherwise, when any was canceled, it is canceled; otherwise it answers
// the values in task order. Completes at once for no tasks. Stays running (and is abandoned,
// see TaskCompletionSource) when a task it waits for can never end.
template <class T>
auto WhenAll(std::vector<Task<T>> tasks) {
    using R = std::conditional_t<std::is_void_v<T>, void, std::vector<T>>;
    auto result = std::make_shared<detail::TaskState<R>>();
    detail::TaskSetter<R> out(result);
    std::vector<std::shared_ptr<detail::TaskStateBase>> states;
    states.reserve(tasks.size());
    for (const auto& task : tasks) states.push_back(task.StatePtr());
    detail::WhenAllStates(std::move(states),
                          [out, tasks](const std::vector<std::shared_ptr<detail::TaskStateBase>>& done) {
                              if (!detail::SettleFailures(done, *out.State())) return;
                              if constexpr (std::is_void_v<T>) {
                                  out->TrySetResult();
                              } else {
                                  std::vector<T> values;
                                  values.reserve(tasks.size());
                                  for (const auto& task : tasks) values.push_back(task.StatePtr()->Value());
                                  out->TrySetResult(std::move(values));
                              }
                          });
    return Task<R>(result);
}

// The same over tasks of any result types; answers no values.
template <class... Ts>
Task<void> WhenAll(const Task<Ts>&... tasks) {
    auto result = std::make_shared<detail::TaskState<void>>();
    detail::TaskSetter<void> out(result);
    std::vector<std::shared_ptr<detail::TaskStateBase>> states{tasks.StatePtr()...};
    detail::WhenAllStates(std::move(states),
                          [out](const std::vector<std::shared_ptr<detail::TaskStateBase>>& done) {
                              if (detail::SettleFailures(done, *out.State())) out->TrySetResult();
                          });
    return Task<void>(result);
}

}  // namespace System
