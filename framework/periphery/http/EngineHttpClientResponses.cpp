/*
 * Constructors of the response types: the base takes the code and headers, and each type moves in
 * the one value it adds.
 */
#include "framework/periphery/http/EngineHttpClientResponses.h"

#include <utility>

namespace Http {

// A missing body stays none, distinct from an empty text.
EngineHttpClient::HttpGetResponse::HttpGetResponse(std::int32_t responseCode, std::optional<HttpTextMap> headers,
                                                   std::optional<std::string> body)
    : HttpResponse(responseCode, std::move(headers)), body_(std::move(body)) {}

EngineHttpClient::HttpPostResponse::HttpPostResponse(std::int32_t responseCode, std::optional<HttpTextMap> headers,
                                                     std::optional<std::string> body)
    : HttpResponse(responseCode, std::move(headers)), body_(std::move(body)) {}

// The path is stored without a look at the code, so a 304 answer carries it too.
EngineHttpClient::HttpDownloadFileResponse::HttpDownloadFileResponse(std::int32_t responseCode,
                                                                     std::optional<HttpTextMap> headers,
                                                                     std::string outputPath)
    : HttpResponse(responseCode, std::move(headers)), outputPath_(std::move(outputPath)) {}

}  // namespace Http
