#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/WebRequestResult.h"
#include "runtime/TimeSpan.h"

namespace Engine::Detail {

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

// What a finished transfer answered.
struct WebResponse {
    WebRequestResult result = WebRequestResult::InProgress;
    std::int64_t code = -1;  // -1: no status came
    std::string error;
    WebHeaders headers;  // as they arrived, names as the server spelled them
    std::string body;    // empty for a file download
};

// One sent request, shared by the WebRequest (main thread) and the web worker.
//
// The fields above `done` are fixed before the transfer is handed to the worker. `response` is
// written once, under `finishing`, by whichever side ends the transfer (the worker when it
// completes, the main thread when it aborts), and `done` is then set with release order; after
// that only the main thread touches `response`. The worker keeps its own transfer state apart and
// never touches the WebRequest itself.
struct WebTransfer {
    enum class Sink { None, Memory, File };

    std::string url;
    std::string method;
    WebHeaders headers;
    std::optional<std::string> upload;
    std::string uploadContentType;
    System::TimeSpan timeout;  // zero: none
    System::TimeSpan stallTimeout = System::TimeSpan::FromSeconds(30);  // zero: none
    Sink sink = Sink::Memory;
    std::filesystem::path file;                  // the output of a file download
    std::function<bool(std::int64_t)> keepsFile;  // the codes that replace it; none: 2xx
    std::optional<std::filesystem::path> local;  // the file a file URL names

    std::atomic<bool> done{false};
    std::atomic<bool> abortRequested{false};
    std::mutex finishing;
    WebResponse response;

    // Ends the transfer with `ended` unless it has ended already; `commit` runs first, under the
    // same lock (the worker moves the downloaded file into place there). True when it ended it.
    bool TryFinish(WebResponse ended, const std::function<void(WebResponse&)>& commit = {});
    bool isDone() const noexcept { return done.load(std::memory_order_acquire); }
};

}  // namespace Engine::Detail
