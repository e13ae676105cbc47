#include "framework/periphery/http/IncrementalRepeater.h"

#include <algorithm>
#include <limits>

namespace Http {

template <class T>
std::int32_t IncrementalRepeater<T>::GetNextDelayTime() {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    if (attempt_ < kMax) ++attempt_;
    if (maxAttempts_ > 0 && attempt_ >= maxAttempts_) return -1;
    std::int64_t delay = static_cast<std::int64_t>(baseDelay_) * attempt_;
    if (maxDelay_ > 0 && delay > maxDelay_) delay = maxDelay_;
    return static_cast<std::int32_t>(std::min<std::int64_t>(delay, kMax));
}

template class IncrementalRepeater<IHttpResponse>;
template class IncrementalRepeater<IHttpGetResponse>;
template class IncrementalRepeater<IHttpPostResponse>;
template class IncrementalRepeater<IHttpDownloadFileResponse>;

}  // namespace Http
