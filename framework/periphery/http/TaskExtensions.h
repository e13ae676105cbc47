#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "framework/periphery/http/SynchronizationContext.h"
#include "runtime/CancellationToken.h"
#include "runtime/Task.h"

namespace Http {

// Task utilities of the HTTP layer. The waits run on the main thread's timers.
struct TaskExtensions {
    // Completes after the time, earlier when the token is canceled, at once when it already is;
    // never fails (a cancellation or a refused time is swallowed).
    static System::Task<> DelayWithoutException(int millisecondsTimeout, System::CancellationToken token);
    // Completes once Engine::Application::InternetReachability() reports the internet reachable
    // (through a carrier data network or a local area network): checked at once, then every
    // 1000 ms; the token's cancellation ends it canceled.
    static System::Task<> WaitForInternetReachableAsync(System::CancellationToken token);
    // The calling thread's context. Off the main thread there is none: "Current
    // SynchronizationContext is null." is logged and NullReferenceException raised with that text.
    static SynchronizationContext GetSynchronizationContext();

    // Posts `action(argument...)` to the calling thread's context (GetSynchronizationContext's
    // rules); an empty action does nothing.
    template <class A>
    static void PostToOnEngineThread(std::function<void(A)> action, std::type_identity_t<A> argument) {
        if (!action) return;
        GetSynchronizationContext().Post(
            [action = std::move(action), kept = std::decay_t<A>(std::move(argument))] { action(kept); });
    }
    template <class A, class B>
    static void PostToOnEngineThread(std::function<void(A, B)> action, std::type_identity_t<A> first,
                                     std::type_identity_t<B> second) {
        if (!action) return;
        GetSynchronizationContext().Post([action = std::move(action), a = std::decay_t<A>(std::move(first)),
                                          b = std::decay_t<B>(std::move(second))] { action(a, b); });
    }
};

}  // namespace Http
