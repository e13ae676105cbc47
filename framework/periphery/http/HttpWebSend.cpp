/*
 * Carries one web request from its headers to its answer in a single coroutine. After the start, a
 * polling wait watches for the end, and the outcome then becomes a code, headers and body. These
 * are taken while the guard set up at the start still holds the web request, which it disposes on
 * return or error alike.
 */
#include "framework/periphery/http/HttpWebSend.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/web/WebRequest.h"
#include "framework/periphery/http/HttpEntityTag.h"
#include "framework/periphery/http/HttpPollWait.h"
#include "runtime/Exceptions.h"

namespace Http {
namespace {

// Releases the web request however the send ends (which also stops it).
struct Released {
    std::shared_ptr<Engine::WebRequest> web;
    ~Released() { web->Dispose(); }
};

HttpTextMap ResponseHeaders(const Engine::WebRequest& web) {
    HttpTextMap headers = HttpTextMap::ForHeaders();
    for (auto& [name, value] : web.GetResponseHeaders()) headers.Set(name, value);
    // The name is already there, so this replaces the value in place and the header keeps its
    // position.
    if (std::optional<std::string> tag = headers.Find("ETag")) headers.Set("ETag", HttpEntityTag::FromHeader(*tag));
    return headers;
}

}  // namespace

System::Task<HttpWebAnswer> HttpWebSend::Send(std::shared_ptr<Engine::WebRequest> web, HttpTextMap headers,
                                              System::CancellationToken token) {
    Released released{web};
    for (const auto& [name, value] : headers) web->SetRequestHeader(name, value);
    web->SendWebRequest();

    // The error is kept rather than handled in the catch, so the wait is destroyed before the web
    // request is aborted.
    std::exception_ptr failed;
    {
        HttpPollWait wait(web->WhenDone(), token);
        try {
            while (!web->isDone()) co_await wait.Next(System::TimeSpan::FromMilliseconds(100));
        } catch (...) {
            failed = std::current_exception();
        }
    }
    if (failed) {
        web->Abort();
        std::rethrow_exception(failed);
    }

    HttpWebAnswer answer;
    switch (web->result()) {
        case Engine::WebRequestResult::DataProcessingError:
            throw System::IOException(web->error());
        case Engine::WebRequestResult::ConnectionError:
            Engine::Debug::LogError("Network exception");
            // The code stays -1, yet the headers and body are still read below.
            break;
        default:
            answer.code = static_cast<std::int32_t>(web->responseCode());
            break;
    }
    answer.headers = ResponseHeaders(*web);
    answer.body = web->text();
    co_return answer;
}

}  // namespace Http
