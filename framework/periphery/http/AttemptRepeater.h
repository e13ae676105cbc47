#pragma once

#include <cstdint>
#include <memory>

#include "framework/periphery/http/BaseRepeater.h"

namespace Http {

// A repeater that counts its attempts against `MaxAttempts` (sends in all, the first included;
// 0 or less: no limit). The count starts again at each send (Reset).
template <class T>
class AttemptRepeater : public BaseRepeater<T> {
public:
    AttemptRepeater(std::shared_ptr<IHttpOperation<T>> operation, std::int32_t maxAttempts);

    std::int32_t MaxAttempts() const noexcept { return maxAttempts_; }
    void SetMaxAttempts(std::int32_t maxAttempts) noexcept { maxAttempts_ = maxAttempts; }
    std::int32_t Attempt() const noexcept { return attempt_; }
    void Reset() override { attempt_ = 0; }

protected:
    std::int32_t attempt_ = 0;
    std::int32_t maxAttempts_;
};

#define HTTP_DECLARE_ATTEMPTREPEATER(T) extern template class AttemptRepeater<T>;
HTTP_FOR_EACH_RESPONSE_TYPE(HTTP_DECLARE_ATTEMPTREPEATER)
#undef HTTP_DECLARE_ATTEMPTREPEATER

}  // namespace Http
