#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/http/HttpResponseTypes.h"
#include "framework/periphery/http/IHttpPolicy.h"

namespace Http {

// Sends the wrapped operation again after an error status (400 and above), pausing as the
// subclass's GetNextDelayTime says, until a code below 400 arrives (0 and -1 included, which are
// never repeated) or the delay is negative; the caller then gets that last response. Errors of
// the wrapped operation, cancellation included, end the send as they are; a pause honours the
// token. Reset runs at the start of every send, so one repeater serves many sends, one at a time.
// Main thread. Built for the response types of this layer (IHttpResponse and its extensions).
template <class T>
class BaseRepeater : public IHttpPolicy<T> {
public:
    explicit BaseRepeater(std::shared_ptr<IHttpOperation<T>> operation);

    System::Task<std::shared_ptr<T>> SendAsync(System::CancellationToken token) override;
    // The pause before the next send in milliseconds; negative: stop.
    virtual std::int32_t GetNextDelayTime() = 0;
    virtual void Reset() = 0;

protected:
    std::shared_ptr<IHttpOperation<T>> operation_;
};

#define HTTP_DECLARE_BASEREPEATER(T) extern template class BaseRepeater<T>;
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_DECLARE_BASEREPEATER)
#undef HTTP_DECLARE_BASEREPEATER

}  // namespace Http
