#pragma once

#include <memory>

#include "framework/periphery/http/HttpResponseTypes.h"
#include "framework/periphery/http/IHttpPolicy.h"

namespace Http {

// Holds a send back until the device reports the internet as reachable
// (TaskExtensions::WaitForInternetReachableAsync), then sends the wrapped operation with the same
// token. Main thread.
template <class T>
class InternetReachabilityWaiter final : public IHttpPolicy<T> {
public:
    explicit InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> operation);
    System::Task<std::shared_ptr<T>> SendAsync(System::CancellationToken token) override;

private:
    std::shared_ptr<IHttpOperation<T>> operation_;
};

#define HTTP_DECLARE_INTERNETREACHABILITYWAITER(T) extern template class InternetReachabilityWaiter<T>;
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_DECLARE_INTERNETREACHABILITYWAITER)
#undef HTTP_DECLARE_INTERNETREACHABILITYWAITER

}  // namespace Http
