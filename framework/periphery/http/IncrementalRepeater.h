#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/http/AttemptRepeater.h"

namespace Http {

// Repeats after a pause that grows with each attempt: `BaseDelay` (1000) × the attempt number,
// capped by `MaxDelay` when that is above 0 (0: no cap), at most `MaxAttempts` sends in all (3;
// 0 or less: no limit). The pause is computed in 64 bits and never exceeds INT32_MAX ms, so a
// long run without a limit never turns it negative.
template <class T>
class IncrementalRepeater final : public AttemptRepeater<T> {
public:
    explicit IncrementalRepeater(std::shared_ptr<IHttpOperation<T>> operation);

    std::int32_t BaseDelay() const noexcept { return baseDelay_; }
    void SetBaseDelay(std::int32_t delay) noexcept { baseDelay_ = delay; }
    std::int32_t MaxDelay() const noexcept { return maxDelay_; }
    void SetMaxDelay(std::int32_t delay) noexcept { maxDelay_ = delay; }
    std::int32_t GetNextDelayTime() override;

private:
    std::int32_t baseDelay_ = 1000;
    std::int32_t maxDelay_ = 0;
};

#define HTTP_DECLARE_INCREMENTALREPEATER(T) extern template class IncrementalRepeater<T>;
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_DECLARE_INCREMENTALREPEATER)
#undef HTTP_DECLARE_INCREMENTALREPEATER

}  // namespace Http
