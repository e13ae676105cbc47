#pragma once

#include <memory>

#include "runtime/CancellationToken.h"
#include "runtime/Task.h"

namespace Http {

// An asynchronous HTTP operation answering a response of type T (IHttpResponse or an extension
// of it): a request, or a decorator around another operation (IHttpPolicy). Sent on the main
// thread; the task completes there with the response, whatever its status code (error statuses
// and network failures are answers, not errors), ends canceled when the token stops it, and
// fails only for an error raised while building or sending. An operation held by std::shared_ptr
// stays alive until its sends have completed; one held otherwise must outlive them.
template <class T>
class IHttpOperation : public std::enable_shared_from_this<IHttpOperation<T>> {
public:
    using ResponseType = T;

    virtual ~IHttpOperation() = default;
    virtual System::Task<std::shared_ptr<T>> SendAsync(System::CancellationToken token) = 0;
};

}  // namespace Http
