/*
 * Stands in for a real HTTP operation: it notes each send first and then answers from the list of
 * codes with a task that is already complete.
 */
#include "tests/framework/periphery/http/ScriptedOperation.h"

#include <string>
#include <utility>

#include "framework/periphery/http/EngineHttpClientResponses.h"
#include "runtime/Exceptions.h"
#include "runtime/MainThread.h"

namespace Testing {

// The list must hold at least one code, since a send always reads an entry.
ScriptedOperation::ScriptedOperation(std::vector<std::int32_t> codes) : codes_(std::move(codes)) {}

System::Task<std::shared_ptr<Http::IHttpGetResponse>> ScriptedOperation::SendAsync(System::CancellationToken token) {
    using Result = std::shared_ptr<Http::IHttpGetResponse>;
    sends_.push_back(System::MainThread::Time());
    tokens_.push_back(token);
    // With two codes, sends 1, 2 and 3 read entries 0, 1 and 1.
    std::size_t index = std::min(sends_.size(), codes_.size()) - 1;
    std::int32_t code = codes_[index];
    // The error travels in the task; SendAsync itself does not throw it.
    if (code == kFails)
        return System::Task<Result>::FromException(
            std::make_exception_ptr(System::InvalidOperationException("scripted failure")));
    return System::Task<Result>::FromResult(Result(std::make_shared<Http::EngineHttpClient::HttpGetResponse>(
        code, std::nullopt, std::to_string(sends_.size()))));
}

}  // namespace Testing
