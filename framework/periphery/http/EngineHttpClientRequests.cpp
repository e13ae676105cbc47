/*
 * Sends the three kinds of request as coroutines. Each builds its engine web request from the URL
 * with the query parameters added, hands it to HttpWebSend::Send with the headers and the token,
 * and wraps the answer in the matching response type. What a response needs from the request is
 * taken before the wait, so nothing after co_await reads the request's fields.
 */
#include "framework/periphery/http/EngineHttpClientRequests.h"

#include <utility>

#include "engine/web/WebRequest.h"
#include "framework/periphery/http/EngineHttpClientResponses.h"
#include "framework/periphery/http/HttpResponseCode.h"
#include "framework/periphery/http/HttpUrl.h"
#include "framework/periphery/http/HttpWebSend.h"
#include "runtime/Exceptions.h"

namespace Http {

System::Task<std::shared_ptr<IHttpGetResponse>> EngineHttpClient::HttpGetRequest::SendAsync(
    System::CancellationToken token) {
    auto web = Engine::WebRequest::Get(HttpUrl::WithQuery(url_, parameters_));
    HttpWebAnswer answer = co_await HttpWebSend::Send(std::move(web), headers_, std::move(token));
    co_return std::make_shared<HttpGetResponse>(answer.code, std::move(answer.headers), std::move(answer.body));
}

// Null post data is accepted here and refused only by SendAsync, so it may still be supplied
// through SetPostData.
EngineHttpClient::HttpPostRequest::HttpPostRequest(std::shared_ptr<EngineHttpClient> client, std::string url,
                                                   HttpTextMap headers, std::optional<std::string> postData)
    : HttpRequest(std::move(client), std::move(url), std::move(headers)), postData_(std::move(postData)) {}

System::Task<std::shared_ptr<IHttpPostResponse>> EngineHttpClient::HttpPostRequest::SendAsync(
    System::CancellationToken token) {
    // Checked before a web request is made; an empty text counts as data and passes.
    if (!postData_) throw System::ArgumentNullException("PostData");
    // The default replaces only an absent header; one set to an empty value is used as it is.
    std::string contentType = headers_.Find("Content-Type").value_or("application/json");
    auto web = Engine::WebRequest::Post(HttpUrl::WithQuery(url_, parameters_), *postData_, std::move(contentType));
    HttpWebAnswer answer = co_await HttpWebSend::Send(std::move(web), headers_, std::move(token));
    co_return std::make_shared<HttpPostResponse>(answer.code, std::move(answer.headers), std::move(answer.body));
}

EngineHttpClient::HttpDownloadFileRequest::HttpDownloadFileRequest(std::shared_ptr<EngineHttpClient> client,
                                                                   std::string url, HttpTextMap headers,
                                                                   std::string outputPath)
    : HttpRequest(std::move(client), std::move(url), std::move(headers)), outputPath_(std::move(outputPath)) {}

// 200 and 299 are accepted; 199, 300 and 304 are not.
bool EngineHttpClient::HttpDownloadFileRequest::Keeps(std::int64_t code) {
    return code >= 200 && code < 300;
}

System::Task<std::shared_ptr<IHttpDownloadFileResponse>> EngineHttpClient::HttpDownloadFileRequest::SendAsync(
    System::CancellationToken token) {
    // A local copy lives in the coroutine's frame, so the response can name the path even if the
    // request is gone when the answer comes. The path is reported for any code, so a caller must
    // look at the code before taking the file as new.
    std::string outputPath = outputPath_;
    auto web = Engine::WebRequest::Download(HttpUrl::WithQuery(url_, parameters_), outputPath, &Keeps);
    HttpWebAnswer answer = co_await HttpWebSend::Send(std::move(web), headers_, std::move(token));
    co_return std::make_shared<HttpDownloadFileResponse>(answer.code, std::move(answer.headers),
                                                         std::move(outputPath));
}

}  // namespace Http
