/*
 * Works out the pause before the next send from a running attempt count, answering -1 when the
 * limit is reached.
 */
#include "framework/periphery/http/IncrementalRepeater.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Http {

template <class T>
IncrementalRepeater<T>::IncrementalRepeater(std::shared_ptr<IHttpOperation<T>> operation)
    : AttemptRepeater<T>(std::move(operation), 3) {}

template <class T>
std::int32_t IncrementalRepeater<T>::GetNextDelayTime() {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int32_t& attempt = this->attempt_;
    // Stops at the maximum, since one more step would overflow.
    if (attempt < kMax) ++attempt;
    // Counting from 0 with a limit of 3 and the default base, the calls answer 1000, 2000, then
    // -1.
    if (this->maxAttempts_ > 0 && attempt >= this->maxAttempts_) return -1;
    std::int64_t delay = static_cast<std::int64_t>(baseDelay_) * attempt;
    if (maxDelay_ > 0 && delay > maxDelay_) delay = maxDelay_;
    return static_cast<std::int32_t>(std::min<std::int64_t>(delay, kMax));
}

#define HTTP_BUILD_INCREMENTALREPEATER(T) template class IncrementalRepeater<T>;
// The template bodies are visible only here, so each response type needs its instantiation from
// this list.
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_BUILD_INCREMENTALREPEATER)
#undef HTTP_BUILD_INCREMENTALREPEATER

}  // namespace Http
