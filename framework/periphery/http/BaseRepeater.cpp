/*
 * Runs the send, check and pause loop shared by the repeaters, while the subclass decides through
 * GetNextDelayTime how long to wait and when to stop.
 */
#include "framework/periphery/http/BaseRepeater.h"

#include <fmt/format.h>

#include <utility>

#include "engine/Debug.h"
#include "framework/periphery/http/HttpResponseCode.h"
#include "runtime/Delay.h"

namespace Http {

template <class T>
BaseRepeater<T>::BaseRepeater(std::shared_ptr<IHttpOperation<T>> operation) : operation_(std::move(operation)) {}

template <class T>
System::Task<std::shared_ptr<T>> BaseRepeater<T>::SendAsync(System::CancellationToken token) {
    // Held in the coroutine frame so the repeater outlives its suspensions even if the caller
    // drops it; lock gives null instead of throwing when no shared_ptr owns it.
    std::shared_ptr<IHttpOperation<T>> alive = this->weak_from_this().lock();
    Reset();
    for (;;) {
        std::shared_ptr<T> response = co_await operation_->SendAsync(token);
        if (response->ResponseCode() < HttpResponseCode::BadRequest) co_return response;
        std::int32_t delay = GetNextDelayTime();
        // After a 503, for example, a delay of 200 waits and sends again, 0 sends again without a
        // wait, and -1 returns that 503 to the caller.
        if (delay < 0) co_return response;
        Engine::Debug::Log(
            fmt::format("[{0}] Retry to perform operation in {1} milliseconds.", "BaseRepeater", delay));
        co_await System::Delay(delay, token);
    }
}

#define HTTP_BUILD_BASEREPEATER(T) template class BaseRepeater<T>;
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_BUILD_BASEREPEATER)
#undef HTTP_BUILD_BASEREPEATER

}  // namespace Http
