/*
 * Answers the same pause before each repeat, or -1 once the limit is reached.
 */
#include "framework/periphery/http/UniformRepeater.h"

#include <utility>

namespace Http {

template <class T>
UniformRepeater<T>::UniformRepeater(std::shared_ptr<IHttpOperation<T>> operation)
    : AttemptRepeater<T>(std::move(operation), 2) {}

template <class T>
std::int32_t UniformRepeater<T>::GetNextDelayTime() {
    // The count moves only under a limit: from 0 with a limit of 2, the first call answers the
    // delay and the second -1.
    if (this->maxAttempts_ > 0 && ++this->attempt_ >= this->maxAttempts_) return -1;
    return delay_;
}

#define HTTP_BUILD_UNIFORMREPEATER(T) template class UniformRepeater<T>;
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_BUILD_UNIFORMREPEATER)
#undef HTTP_BUILD_UNIFORMREPEATER

}  // namespace Http
