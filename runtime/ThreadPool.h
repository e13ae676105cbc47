#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "runtime/Task.h"

namespace System {

// A small fixed pool of worker threads, started on first use and joined at exit.
class ThreadPool {
public:
    // Runs `work` on a worker. What it throws goes to the main thread's error handler.
    static void QueueUserWorkItem(std::function<void()> work);

    // Runs `fn` on a worker and answers a task of its result. When `fn` answers a Task, the
    // answered task follows that inner task (and `fn` is kept alive until it completes).
    template <class F>
    static auto Run(F fn);

    static std::size_t WorkerCount();
    static bool IsWorkerThread();
    // Lets running items finish, drops the ones not started and joins the workers. The pool
    // starts again on next use.
    static void Shutdown();
};

template <class F>
auto ThreadPool::Run(F fn) {
    using R = std::invoke_result_t<F&>;
    auto callable = std::make_shared<F>(std::move(fn));
    if constexpr (detail::IsTask<R>::value) {
        using U = typename R::ValueType;
        auto out = std::make_shared<detail::TaskState<U>>();
        QueueUserWorkItem([out, callable] {
            try {
                R inner = (*callable)();
                detail::RequireState(inner.StatePtr());
                inner.StatePtr()->OnCompleted([out, inner, callable] {
                    const auto& state = inner.StatePtr();
                    if (state->Status() != TaskStatus::RanToCompletion) {
                        out->TryCopyFailure(*state);
                    } else if constexpr (std::is_void_v<U>) {
                        out->TrySetResult();
                    } else {
                        out->TrySetResult(state->Value());
                    }
                });
            } catch (...) {
                out->TrySetException(std::current_exception());
            }
        });
        return Task<U>(out);
    } else {
        auto out = std::make_shared<detail::TaskState<R>>();
        QueueUserWorkItem([out, callable] {
            try {
                if constexpr (std::is_void_v<R>) {
                    (*callable)();
                    out->TrySetResult();
                } else {
                    out->TrySetResult((*callable)());
                }
            } catch (...) {
                out->TrySetException(std::current_exception());
            }
        });
        return Task<R>(out);
    }
}

}  // namespace System
