#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/periphery/http/EngineHttpClient.h"
#include "framework/periphery/http/HttpTextMap.h"
#include "framework/periphery/http/IHttpDownloadFileRequest.h"
#include "framework/periphery/http/IHttpGetRequest.h"
#include "framework/periphery/http/IHttpPostRequest.h"

namespace Http {

// The requests EngineHttpClient makes: the completed URL, the headers (a copy of the client's
// defaults as they were when the request was made) and the query parameters. A send reads them
// as they are when it starts and touches the request no more, so the caller may change them for
// the next send.
template <class Interface>
class EngineHttpClient::HttpRequest : public Interface {
public:
    HttpRequest(std::shared_ptr<EngineHttpClient> client, std::string url, HttpTextMap headers)
        : client_(std::move(client)), url_(std::move(url)), headers_(std::move(headers)) {}

    std::shared_ptr<IHttpClient> HttpClient() const override { return client_; }
    HttpTextMap& Headers() override { return headers_; }
    HttpTextMap& Parameters() override { return parameters_; }
    const std::string& Url() const override { return url_; }

protected:
    std::shared_ptr<EngineHttpClient> client_;
    std::string url_;
    HttpTextMap headers_;
    HttpTextMap parameters_ = HttpTextMap::ForParameters();
};

class EngineHttpClient::HttpGetRequest final : public HttpRequest<IHttpGetRequest> {
public:
    using HttpRequest::HttpRequest;
    System::Task<std::shared_ptr<IHttpGetResponse>> SendAsync(System::CancellationToken token) override;
};

// Sent with the content type of its "Content-Type" header, else "application/json".
class EngineHttpClient::HttpPostRequest final : public HttpRequest<IHttpPostRequest> {
public:
    HttpPostRequest(std::shared_ptr<EngineHttpClient> client, std::string url, HttpTextMap headers,
                    std::optional<std::string> postData);
    const std::optional<std::string>& PostData() const override { return postData_; }
    void SetPostData(std::optional<std::string> postData) override { postData_ = std::move(postData); }
    System::Task<std::shared_ptr<IHttpPostResponse>> SendAsync(System::CancellationToken token) override;

private:
    std::optional<std::string> postData_;
};

// The answer goes to a temporary file beside `OutputPath`, renamed over it only for a complete
// answer whose code Keeps accepts; any other ending (a redirect, 304, an error status, a network
// failure, a cancellation) leaves whatever was at the path as it was.
class EngineHttpClient::HttpDownloadFileRequest final : public HttpRequest<IHttpDownloadFileRequest> {
public:
    HttpDownloadFileRequest(std::shared_ptr<EngineHttpClient> client, std::string url, HttpTextMap headers,
                            std::string outputPath);
    const std::string& OutputPath() const override { return outputPath_; }
    System::Task<std::shared_ptr<IHttpDownloadFileResponse>> SendAsync(System::CancellationToken token) override;

    // The codes whose answer replaces the file: 2xx only (a redirect's body is no copy of the file).
    static bool Keeps(std::int64_t code);

private:
    std::string outputPath_;
};

}  // namespace Http
