#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/periphery/http/HttpTextMap.h"
#include "framework/periphery/http/IHttpDownloadFileRequest.h"
#include "framework/periphery/http/IHttpGetRequest.h"
#include "framework/periphery/http/IHttpPostRequest.h"

namespace Http {

// Builds requests against one endpoint; a URL starting with "/" is completed with the endpoint,
// any other is used as given (an empty URL throws ArgumentException). Creating a request sends
// nothing. Main thread.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    // The default headers, copied into each request the client makes.
    virtual HttpTextMap& Headers() = 0;
    virtual std::shared_ptr<IHttpGetRequest> Get(std::string_view url) = 0;
    virtual std::shared_ptr<IHttpPostRequest> Post(std::string_view url, std::optional<std::string> postData) = 0;
    virtual std::shared_ptr<IHttpDownloadFileRequest> DownloadFile(std::string_view url, std::string outputPath) = 0;
    // Whether the credentials among the default headers ("Authorization" and the like) may go to
    // `url`: only to the scheme, host and port of the client's own endpoint.
    virtual bool MaySendCredentialsTo(std::string_view url) const = 0;
};

}  // namespace Http
