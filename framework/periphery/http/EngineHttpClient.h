#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/periphery/http/HttpTextMap.h"
#include "framework/periphery/http/HttpUrl.h"
#include "framework/periphery/http/IHttpClient.h"

namespace Http {

// The HTTP client over the engine's web request, against one endpoint (kept without trailing
// "/"). Each request starts from a copy of the default headers; the credential headers among
// them ("Authorization", "Proxy-Authorization", "Cookie") go only to requests for the
// endpoint's own scheme, host and port, never to an absolute address elsewhere. Held by
// std::shared_ptr (its requests keep it alive); main thread.
class EngineHttpClient : public IHttpClient, public std::enable_shared_from_this<EngineHttpClient> {
public:
    template <class Interface>
    class HttpRequest;
    class HttpGetRequest;
    class HttpPostRequest;
    class HttpDownloadFileRequest;
    template <class Interface>
    class HttpResponse;
    class HttpGetResponse;
    class HttpPostResponse;
    class HttpDownloadFileResponse;

    explicit EngineHttpClient(std::string_view endpoint);

    const std::string& Endpoint() const noexcept { return endpoint_; }
    HttpTextMap& Headers() override { return headers_; }
    std::shared_ptr<IHttpGetRequest> Get(std::string_view url) override;
    std::shared_ptr<IHttpPostRequest> Post(std::string_view url, std::optional<std::string> postData) override;
    // A POST of the empty text.
    std::shared_ptr<IHttpPostRequest> Post(std::string_view url) { return Post(url, std::string()); }
    std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(std::string_view url, std::string outputPath) override;
    bool MaySendCredentialsTo(std::string_view url) const override;

    static bool IsCredentialHeader(std::string_view name);

private:
    // The default headers a request for `url` starts from.
    HttpTextMap HeadersFor(const std::string& url) const;

    std::string endpoint_;
    std::optional<HttpUrl::Origin> origin_;
    HttpTextMap headers_ = HttpTextMap::ForHeaders();
};

}  // namespace Http
