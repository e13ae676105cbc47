#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/http/AttemptRepeater.h"

namespace Http {

// Repeats after a constant pause: `Delay` ms (1000), at most `MaxAttempts` sends in all (2; 0 or
// less: no limit, and the counter stays put).
template <class T>
class UniformRepeater final : public AttemptRepeater<T> {
public:
    explicit UniformRepeater(std::shared_ptr<IHttpOperation<T>> operation);

    std::int32_t Delay() const noexcept { return delay_; }
    void SetDelay(std::int32_t delay) noexcept { delay_ = delay; }
    std::int32_t GetNextDelayTime() override;

private:
    std::int32_t delay_ = 1000;
};

#define HTTP_DECLARE_UNIFORMREPEATER(T) extern template class UniformRepeater<T>;
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_DECLARE_UNIFORMREPEATER)
#undef HTTP_DECLARE_UNIFORMREPEATER

}  // namespace Http
