/*
 * Gives the HTTP layer its timed waits and its check for the main thread's context.
 */
#include "framework/periphery/http/TaskExtensions.h"

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "runtime/Delay.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"

namespace Http {

System::Task<> TaskExtensions::DelayWithoutException(int millisecondsTimeout, System::CancellationToken token) {
    if (token.IsCancellationRequested()) co_return;
    try {
        co_await System::Delay(millisecondsTimeout, token);
    } catch (...) {
    }
}

System::Task<> TaskExtensions::WaitForInternetReachableAsync(System::CancellationToken token) {
    // The token is looked at only by the delay, so with the internet reachable this completes even
    // when the token is already canceled.
    while (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable)
        co_await System::Delay(1000, token);
}

SynchronizationContext TaskExtensions::GetSynchronizationContext() {
    // The context carries no data, so being on the main thread is the whole condition.
    if (System::MainThread::IsCurrent()) return SynchronizationContext();
    constexpr const char* kNone = "Current SynchronizationContext is null.";
    Engine::Debug::LogError(kNone);
    throw System::NullReferenceException(kNone);
}

}  // namespace Http
