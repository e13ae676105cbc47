#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/periphery/http/IHttpGetResponse.h"
#include "framework/periphery/http/IHttpOperation.h"
#include "runtime/TimeSpan.h"

namespace Testing {

// An operation that answers at once with the next scripted code (the last one repeats), or
// fails with InvalidOperationException for kFails. Notes the main-thread time and token of
// every send. Each response's body is its send's number ("1", "2", ...).
class ScriptedOperation : public Http::IHttpOperation<Http::IHttpGetResponse> {
public:
    static constexpr std::int32_t kFails = -1000;

    explicit ScriptedOperation(std::vector<std::int32_t> codes);
    System::Task<std::shared_ptr<Http::IHttpGetResponse>> SendAsync(System::CancellationToken token) override;

    const std::vector<System::TimeSpan>& sends() const { return sends_; }
    const std::vector<System::CancellationToken>& tokens() const { return tokens_; }

private:
    std::vector<std::int32_t> codes_;
    std::vector<System::TimeSpan> sends_;
    std::vector<System::CancellationToken> tokens_;
};

}  // namespace Testing
