/*
 * Delays a wrapped operation's send until the internet is reachable, adding no retry of its own.
 */
#include "framework/periphery/http/InternetReachabilityWaiter.h"

#include <utility>

#include "framework/periphery/http/TaskExtensions.h"

namespace Http {

template <class T>
InternetReachabilityWaiter<T>::InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> operation)
    : operation_(std::move(operation)) {}

template <class T>
System::Task<std::shared_ptr<T>> InternetReachabilityWaiter<T>::SendAsync(System::CancellationToken token) {
    // Keeps this object alive across both awaits when a std::shared_ptr holds it; otherwise the
    // lock gives null without throwing.
    std::shared_ptr<IHttpOperation<T>> alive = this->weak_from_this().lock();
    // A cancellation here leaves the coroutine before the wrapped operation is sent.
    co_await TaskExtensions::WaitForInternetReachableAsync(token);
    co_return co_await operation_->SendAsync(token);
}

#define HTTP_BUILD_INTERNETREACHABILITYWAITER(T) template class InternetReachabilityWaiter<T>;
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_BUILD_INTERNETREACHABILITYWAITER)
#undef HTTP_BUILD_INTERNETREACHABILITYWAITER

}  // namespace Http
