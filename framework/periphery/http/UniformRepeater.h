#pragma once

#include <cstdint>

#include "framework/periphery/http/BaseRepeater.h"

namespace Http {

// Repeats after a constant pause: `Delay` ms (1000), at most `MaxAttempts` sends in all (2; 0 or
// less: no limit, and the counter stays put).
template <class T>
class UniformRepeater final : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    std::int32_t Delay() const noexcept { return delay_; }
    void SetDelay(std::int32_t delay) noexcept { delay_ = delay; }
    std::int32_t MaxAttempts() const noexcept { return maxAttempts_; }
    void SetMaxAttempts(std::int32_t maxAttempts) noexcept { maxAttempts_ = maxAttempts; }
    std::int32_t Attempt() const noexcept { return attempt_; }

    std::int32_t GetNextDelayTime() override;
    void Reset() override { attempt_ = 0; }

private:
    std::int32_t attempt_ = 0;
    std::int32_t delay_ = 1000;
    std::int32_t maxAttempts_ = 2;
};

extern template class UniformRepeater<IHttpResponse>;
extern template class UniformRepeater<IHttpGetResponse>;
extern template class UniformRepeater<IHttpPostResponse>;
extern template class UniformRepeater<IHttpDownloadFileResponse>;

}  // namespace Http
