#pragma once

#include <cstdint>

#include "framework/periphery/http/BaseRepeater.h"

namespace Http {

// Repeats after a pause that grows with each attempt: `BaseDelay` (1000) × the attempt number,
// capped by `MaxDelay` when that is above 0 (0: no cap), at most `MaxAttempts` sends in all (3;
// 0 or less: no limit). The pause is computed in 64 bits and never exceeds INT32_MAX ms, so a
// long run without a limit never turns it negative.
template <class T>
class IncrementalRepeater final : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    std::int32_t BaseDelay() const noexcept { return baseDelay_; }
    void SetBaseDelay(std::int32_t delay) noexcept { baseDelay_ = delay; }
    std::int32_t MaxDelay() const noexcept { return maxDelay_; }
    void SetMaxDelay(std::int32_t delay) noexcept { maxDelay_ = delay; }
    std::int32_t MaxAttempts() const noexcept { return maxAttempts_; }
    void SetMaxAttempts(std::int32_t maxAttempts) noexcept { maxAttempts_ = maxAttempts; }
    std::int32_t Attempt() const noexcept { return attempt_; }

    std::int32_t GetNextDelayTime() override;
    void Reset() override { attempt_ = 0; }

private:
    std::int32_t attempt_ = 0;
    std::int32_t baseDelay_ = 1000;
    std::int32_t maxDelay_ = 0;
    std::int32_t maxAttempts_ = 3;
};

extern template class IncrementalRepeater<IHttpResponse>;
extern template class IncrementalRepeater<IHttpGetResponse>;
extern template class IncrementalRepeater<IHttpPostResponse>;
extern template class IncrementalRepeater<IHttpDownloadFileResponse>;

}  // namespace Http
