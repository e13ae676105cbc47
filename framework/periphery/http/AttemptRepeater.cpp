/*
 * Defines the constructor of the counting repeater and builds the template for the listed response
 * types.
 */
#include "framework/periphery/http/AttemptRepeater.h"

#include <utility>

namespace Http {

template <class T>
AttemptRepeater<T>::AttemptRepeater(std::shared_ptr<IHttpOperation<T>> operation, std::int32_t maxAttempts)
    : BaseRepeater<T>(std::move(operation)), maxAttempts_(maxAttempts) {}

#define HTTP_BUILD_ATTEMPTREPEATER(T) template class AttemptRepeater<T>;
// A response type missing from this list would fail at link time, as the constructor is defined
// only here.
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_BUILD_ATTEMPTREPEATER)
#undef HTTP_BUILD_ATTEMPTREPEATER

}  // namespace Http
