/*
 * Keeps the state of a web request in one WebTransfer that the worker shares. The factories and
 * setters fill it while it is unsent; SendWebRequest then registers the completion and hands the
 * transfer to the worker, after which the setters throw. The result getters go through Response,
 * which gives null until the transfer is done, so they need no lock. Destroying or disposing a
 * sent request ends its transfer through WebWorker::Abort, which does nothing to one already done.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/AsyncOperation.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/web/WebCompletions.h"
#include "engine/web/WebTransfer.h"
#include "engine/web/WebWorker.h"
#include "runtime/Exceptions.h"

namespace Engine {
namespace {

const std::string kEmpty;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes must match first, because this form of std::equal reads as many characters from b
    // as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // A plain char may be negative for bytes above 127, and std::tolower is undefined
               // for such values.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// RFC 9110 token characters.
bool IsTokenChar(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsFileUrl(std::string_view url) {
    return StartsWithIgnoreCase(url, "file:") || StartsWithIgnoreCase(url, "jar:file:");
}

}  // namespace

const char* ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress:
            return "InProgress";
        case WebRequestResult::Success:
            return "Success";
        case WebRequestResult::ConnectionError:
            return "ConnectionError";
        case WebRequestResult::ProtocolError:
            return "ProtocolError";
        case WebRequestResult::DataProcessingError:
            return "DataProcessingError";
    }
    return "InProgress";
}

// Only members can name Private, yet the constructor is public, so std::make_shared can call it
// for the factories.
WebRequest::WebRequest(Private, std::string url, std::string method)
    : transfer_(std::make_shared<Detail::WebTransfer>()) {
    transfer_->url = std::move(url);
    transfer_->method = std::move(method);
}

// Does not wait for the worker: it holds the transfer too and can go on using it after the request
// is gone.
WebRequest::~WebRequest() {
    Abort();
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Private{}, std::move(url), "GET");
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    auto request = std::make_shared<WebRequest>(Private{}, std::move(url), "HEAD");
    // The worker accepts body bytes for this sink without storing them. That matters for a file
    // URL, which is read in full even for HEAD.
    request->transfer_->sink = Detail::WebTransfer::Sink::None;
    return request;
}

bool WebRequest::WaitForAll(System::TimeSpan limit) {
    return Detail::WebWorker::WaitForAll(static_cast<int>(std::max(0.0, limit.TotalMilliseconds())));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::make_shared<WebRequest>(Private{}, std::move(url), "POST");
    request->transfer_->upload = std::move(body);
    // Used only when no Content-Type header was set; an empty string here sends no type at all.
    request->transfer_->uploadContentType = std::move(contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body, std::string contentType) {
    auto request = std::make_shared<WebRequest>(Private{}, std::move(url), "PUT");
    request->transfer_->upload = std::move(body);
    request->transfer_->uploadContentType = std::move(contentType);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Download(std::string url, std::filesystem::path file, KeepsFile keeps) {
    auto request = std::make_shared<WebRequest>(Private{}, std::move(url), "GET");
    request->transfer_->sink = Detail::WebTransfer::Sink::File;
    request->transfer_->file = std::move(file);
    request->transfer_->keepsFile = std::move(keeps);
    return request;
}

const std::string& WebRequest::url() const noexcept {
    return transfer_->url;
}
const std::string& WebRequest::method() const noexcept {
    return transfer_->method;
}
System::TimeSpan WebRequest::timeout() const noexcept {
    return transfer_->timeout;
}
System::TimeSpan WebRequest::stallTimeout() const noexcept {
    return transfer_->stallTimeout;
}
bool WebRequest::isDone() const noexcept {
    return transfer_->isDone();
}

// A request disposed before its send is refused too, so it can neither be changed nor sent
// afterwards.
void WebRequest::RequireUnsent(const char* what) const {
    if (sent_ || disposed_)
        throw System::InvalidOperationException(std::string("Cannot ") + what +
                                                " of a web request that was already " +
                                                (disposed_ ? "disposed." : "sent."));
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    RequireUnsent("set a request header");
    // The empty name needs its own test, since all_of is true for an empty range.
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar))
        throw System::ArgumentException("Invalid request header name \"" + std::string(name) + "\".", "name");
    // The explicit length 3 keeps the NUL in the set; built from the literal alone, the view would
    // end before it.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw System::ArgumentException(
            "The value of request header \"" + std::string(name) + "\" holds a line break or NUL.", "value");
    // libcurl works out the framing from the body size that Configure gives it, and a second value
    // could contradict that.
    if (EqualsIgnoreCase(name, "Content-Length") || EqualsIgnoreCase(name, "Transfer-Encoding"))
        throw System::ArgumentException(
            "Request header \"" + std::string(name) + "\" is set by the web request itself.", "name");
    Detail::WebHeaders& headers = transfer_->headers;
    auto same = std::find_if(headers.begin(), headers.end(),
                             [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
    // A replacement keeps the first spelling and place: "accept" set after "Accept" changes the
    // value under "Accept".
    if (same != headers.end())
        same->second = std::string(value);
    else
        headers.emplace_back(std::string(name), std::string(value));
}

void WebRequest::SetTimeout(System::TimeSpan timeout) {
    RequireUnsent("set the time-out");
    if (RefuseNegative(timeout, "time-out", transfer_->timeout)) return;
    transfer_->timeout = timeout;
}

void WebRequest::SetStallTimeout(System::TimeSpan stall) {
    RequireUnsent("set the stall time-out");
    if (RefuseNegative(stall, "stall time-out", transfer_->stallTimeout)) return;
    transfer_->stallTimeout = stall;
}

bool WebRequest::RefuseNegative(System::TimeSpan given, const char* what, System::TimeSpan kept) {
    // Zero passes, as it switches a limit off. A refusal keeps the earlier value: -5 s given after
    // 10 s logs that 10000 ms stays.
    if (given >= System::TimeSpan::Zero()) return false;
    Debug::LogError(std::string("WebRequest: a negative ") + what + " is refused; the request keeps " +
                    std::to_string(static_cast<long long>(kept.TotalMilliseconds())) + " ms.");
    return true;
}

std::shared_ptr<AsyncOperation> WebRequest::SendWebRequest() {
    RequireUnsent("send");
    sent_ = true;
    if (IsFileUrl(transfer_->url)) transfer_->local = StreamingAssets::Resolve(transfer_->url);
    operation_ = std::make_shared<AsyncOperation>();
    // Registered before the start, so the completion is in place by the time the worker can finish
    // the transfer. From Start on the worker reads the settings without a lock, so they must be
    // final, including the local path.
    Detail::WebCompletions::Track(transfer_, operation_, completion_);
    Detail::WebWorker::Start(transfer_);
    return operation_;
}

void WebRequest::Abort() {
    // An unsent transfer is left alone, so it keeps reading as in progress instead of done.
    if (sent_) Detail::WebWorker::Abort(transfer_);
}

void WebRequest::Dispose() {
    if (disposed_) return;
    Abort();
    disposed_ = true;
    // After Abort a sent transfer is done, whichever side ended it, so the worker no longer writes
    // the response. Only an unsent one skips this.
    if (transfer_->isDone()) {
        Detail::WebResponse& response = transfer_->response;
        // Swapping with an empty temporary releases the memory, which clear() may keep. Spans from
        // bytes() are invalid afterwards; result, code and error stay readable.
        std::string().swap(response.body);
        Detail::WebHeaders().swap(response.headers);
    }
}

const Detail::WebResponse* WebRequest::Response() const noexcept {
    // The acquire load in isDone pairs with the release store in TryFinish, so a non-null pointer
    // leads to a fully written response.
    return transfer_->isDone() ? &transfer_->response : nullptr;
}

WebRequestResult WebRequest::result() const noexcept {
    const Detail::WebResponse* response = Response();
    return response ? response->result : WebRequestResult::InProgress;
}

std::int64_t WebRequest::responseCode() const noexcept {
    const Detail::WebResponse* response = Response();
    return response ? response->code : -1;
}

const std::string& WebRequest::error() const noexcept {
    const Detail::WebResponse* response = Response();
    return response ? response->error : kEmpty;
}

const std::string& WebRequest::text() const noexcept {
    const Detail::WebResponse* response = Response();
    return response ? response->body : kEmpty;
}

std::span<const std::uint8_t> WebRequest::bytes() const noexcept {
    const std::string& body = text();
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    std::optional<std::string> found;
    const Detail::WebResponse* response = Response();
    if (!response) return found;
    for (const auto& [key, value] : response->headers) {
        if (!EqualsIgnoreCase(key, name)) continue;
        // Values join in arrival order: "a" then "b" gives "a, b". A header with an empty value
        // gives an empty string, not nullopt.
        found = found ? *found + ", " + value : value;
    }
    return found;
}

std::map<std::string, std::string> WebRequest::GetResponseHeaders() const {
    std::map<std::string, std::string> all;
    const Detail::WebResponse* response = Response();
    if (!response) return all;
    for (const auto& [key, value] : response->headers) {
        // The map compares keys by exact case, so its own find would miss "set-cookie" after
        // "Set-Cookie". The first spelling becomes the key.
        auto same = std::find_if(all.begin(), all.end(),
                                 [&](const auto& entry) { return EqualsIgnoreCase(entry.first, key); });
        if (same != all.end())
            same->second += ", " + value;
        else
            all.emplace(key, value);
    }
    return all;
}

OperationAwaiter operator co_await(const std::shared_ptr<WebRequest>& request) {
    // A null request is treated like an unsent one: both give the awaiter a null operation.
    return OperationAwaiter{request ? request->operation() : nullptr};
}

}  // namespace Engine
