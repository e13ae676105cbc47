#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/web/WebRequestResult.h"
#include "runtime/Task.h"
#include "runtime/TaskCompletionSource.h"
#include "runtime/TimeSpan.h"

namespace Engine {

class AsyncOperation;

namespace Detail {
struct WebTransfer;
struct WebResponse;
}  // namespace Detail

// An HTTP request (GET, POST, PUT, HEAD, or a GET into a file), or a read of a file URL
// ("file://...", "jar:file://...!/assets/..." as StreamingAssets::Resolve reads them). Sent
// once; it runs on the web worker thread and the caller polls isDone or awaits its completion.
//
//   auto request = WebRequest::Get("http://127.0.0.1:8080/levels.json");
//   request->SetRequestHeader("Accept", "application/json");
//   co_await request->SendWebRequest();   // in a routine
//   if (request->result() == WebRequestResult::Success) Parse(request->text());
//
// Results (code, headers, error, body) read as empty until isDone. A refused, dropped, stalled or
// timed-out request ends with ConnectionError (the network-level error) and an error text, also
// when a status came before the body broke off; an answer of 400 or above ends with ProtocolError
// and the status line as error text (its body is kept). Redirects are not followed (a 3xx is the
// answer); only http and https are spoken, with the TLS peer and host verified. Connecting may
// take 30 s, and a request that receives nothing for its stall time-out (30 s unless set) ends.
// Requests share one connection pool, so a later request to the same server reuses an idle
// connection. A file download writes a temporary file beside the output, flushes it and renames
// it over the output only for a complete answer its rule keeps (2xx unless given); any other
// ending leaves an earlier file in place and removes the temporary one. A file URL answers 200
// with the file's bytes, or a ConnectionError naming the file.
//
// Threads: use a request on the main thread; isDone may be polled from any thread while the
// request lives (a blocking wait that sleeps between polls works). The operation and the task
// complete on the main thread's next pass after the request is done (see WebCompletions).
// Destroying or disposing an unfinished request aborts it.
class WebRequest {
    struct Private {
        explicit Private() = default;
    };

public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Head(std::string url);
    // Blocks until every request sent so far is done, or `limit` passes; true when none is left.
    // For a host that steps frames faster than real time and must stay repeatable. Main thread.
    static bool WaitForAll(System::TimeSpan limit);
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType);
    static std::shared_ptr<WebRequest> Put(std::string url, std::string body,
                                           std::string contentType = "application/octet-stream");
    // Which complete answers (by code, all below 400) replace a download's output. Called on the
    // web worker thread, so it must not touch shared state.
    using KeepsFile = std::function<bool(std::int64_t code)>;
    // A GET whose answer goes to `file` (created or replaced), kept for the codes `keeps` answers
    // true for (none given: 2xx).
    static std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path file,
                                                KeepsFile keeps = {});

    WebRequest(Private, std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const noexcept;
    const std::string& method() const noexcept;

    // Before sending. A name that is not an HTTP token, a value holding CR, LF or NUL, and the
    // framing headers Content-Length and Transfer-Encoding throw ArgumentException; setting after
    // the send throws InvalidOperationException. Setting a name again (any case) replaces it.
    void SetRequestHeader(std::string_view name, std::string_view value);
    // The whole transfer must end within `timeout` (zero: no limit, the default); it then ends
    // with ConnectionError "Request timeout". A negative time-out is refused with an error logged.
    void SetTimeout(System::TimeSpan timeout);
    System::TimeSpan timeout() const noexcept;
    // A request that receives and sends nothing for `stall` (from its start, or from the last
    // byte) ends with ConnectionError "Request stalled", within a second of that time (zero:
    // never; 30 s by default). A negative time is refused with an error logged.
    void SetStallTimeout(System::TimeSpan stall);
    System::TimeSpan stallTimeout() const noexcept;

    // Starts the request; answers an operation that completes on the main thread once the
    // request is done (routines co_await it). A second send throws InvalidOperationException.
    std::shared_ptr<AsyncOperation> SendWebRequest();
    // The operation of the send; null before it.
    const std::shared_ptr<AsyncOperation>& operation() const noexcept { return operation_; }
    // A task that completes (successfully, whatever the result) on the main thread once the sent
    // request is done.
    System::Task<> WhenDone() const { return completion_.Task(); }

    // Ends an unfinished request at once with ConnectionError "Request aborted"; nothing of its
    // answer is kept. Does nothing before the send or once done.
    void Abort();
    // Aborts an unfinished request and drops the answer's body and headers.
    void Dispose();

    bool isDone() const noexcept;
    WebRequestResult result() const noexcept;
    // The answer's status; -1 until done, and when the request ended without one.
    std::int64_t responseCode() const noexcept;
    // Empty on success.
    const std::string& error() const noexcept;
    const std::string& text() const noexcept;
    std::span<const std::uint8_t> bytes() const noexcept;
    // A response header by name, any case; none when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // Every response header; a name that came more than once holds its values joined by ", ".
    std::map<std::string, std::string> GetResponseHeaders() const;

private:
    const Detail::WebResponse* Response() const noexcept;
    void RequireUnsent(const char* what) const;
    // Logs the refusal of a negative time and answers true; false for a time it may keep.
    static bool RefuseNegative(System::TimeSpan given, const char* what, System::TimeSpan kept);

    std::shared_ptr<Detail::WebTransfer> transfer_;
    std::shared_ptr<AsyncOperation> operation_;
    System::TaskCompletionSource<> completion_;
    bool sent_ = false;
    bool disposed_ = false;
};

// co_await on a request awaits its operation (goes on at once when it was never sent).
OperationAwaiter operator co_await(const std::shared_ptr<WebRequest>& request);

}  // namespace Engine
