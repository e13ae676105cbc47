#include "framework/periphery/http/InternetReachabilityWaiter.h"

#include <utility>

#include "framework/periphery/http/TaskExtensions.h"

namespace Http {

template <class T>
InternetReachabilityWaiter<T>::InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> operation)
    : operation_(std::move(operation)) {}

template <class T>
System::Task<std::shared_ptr<T>> InternetReachabilityWaiter<T>::SendAsync(System::CancellationToken token) {
    std::shared_ptr<IHttpOperation<T>> alive = this->weak_from_this().lock();
    co_await TaskExtensions::WaitForInternetReachableAsync(token);
    co_return co_await operation_->SendAsync(token);
}

template class InternetReachabilityWaiter<IHttpResponse>;
template class InternetReachabilityWaiter<IHttpGetResponse>;
template class InternetReachabilityWaiter<IHttpPostResponse>;
template class InternetReachabilityWaiter<IHttpDownloadFileResponse>;

}  // namespace Http
