#pragma once

#include <memory>

#include "framework/periphery/http/IHttpDownloadFileResponse.h"
#include "framework/periphery/http/IHttpGetResponse.h"
#include "framework/periphery/http/IHttpPolicy.h"
#include "framework/periphery/http/IHttpPostResponse.h"
#include "framework/periphery/http/IHttpResponse.h"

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

extern template class InternetReachabilityWaiter<IHttpResponse>;
extern template class InternetReachabilityWaiter<IHttpGetResponse>;
extern template class InternetReachabilityWaiter<IHttpPostResponse>;
extern template class InternetReachabilityWaiter<IHttpDownloadFileResponse>;

}  // namespace Http
