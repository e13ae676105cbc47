#include "framework/periphery/http/UniformRepeater.h"

namespace Http {

template <class T>
std::int32_t UniformRepeater<T>::GetNextDelayTime() {
    if (maxAttempts_ > 0 && ++attempt_ >= maxAttempts_) return -1;
    return delay_;
}

template class UniformRepeater<IHttpResponse>;
template class UniformRepeater<IHttpGetResponse>;
template class UniformRepeater<IHttpPostResponse>;
template class UniformRepeater<IHttpDownloadFileResponse>;

}  // namespace Http
