/*
 * Defines the response objects that the requests hand back once a send has ended. A shared
 * template base holds the code and headers and implements the interface parts common to the
 * response types, while each final class adds its body or its output path. There are no setters,
 * and the accessors for headers, body and path return references that are valid only while the
 * response lives.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/periphery/http/EngineHttpClient.h"
#include "framework/periphery/http/HttpTextMap.h"
#include "framework/periphery/http/IHttpDownloadFileResponse.h"
#include "framework/periphery/http/IHttpGetResponse.h"
#include "framework/periphery/http/IHttpPostResponse.h"

namespace Http {

// The answers of EngineHttpClient's requests: values fixed once made. A response made without a
// header map has an empty one; the entity tag is read from its "ETag" header (none when absent).
template <class Interface>
class EngineHttpClient::HttpResponse : public Interface {
public:
    // The header map is a by-value parameter, so moving out of it takes nothing from the caller's
    // own copy.
    HttpResponse(std::int32_t responseCode, std::optional<HttpTextMap> headers)
        : responseCode_(responseCode), headers_(headers ? std::move(*headers) : HttpTextMap::ForHeaders()) {}

    std::int32_t ResponseCode() const override { return responseCode_; }
    const HttpTextMap& Headers() const override { return headers_; }
    // Looked up again on each call and returned as the map holds it; no quotes are removed here.
    std::optional<std::string> ETag() const override { return headers_.Find("ETag"); }

private:
    std::int32_t responseCode_;
    HttpTextMap headers_;
};

class EngineHttpClient::HttpGetResponse final : public HttpResponse<IHttpGetResponse> {
public:
    HttpGetResponse(std::int32_t responseCode, std::optional<HttpTextMap> headers, std::optional<std::string> body);
    // None means the answer came without a body, so test it before reading the text.
    const std::optional<std::string>& Body() const override { return body_; }

private:
    std::optional<std::string> body_;
};

class EngineHttpClient::HttpPostResponse final : public HttpResponse<IHttpPostResponse> {
public:
    HttpPostResponse(std::int32_t responseCode, std::optional<HttpTextMap> headers, std::optional<std::string> body);
    const std::optional<std::string>& Body() const override { return body_; }

private:
    std::optional<std::string> body_;
};

class EngineHttpClient::HttpDownloadFileResponse final : public HttpResponse<IHttpDownloadFileResponse> {
public:
    HttpDownloadFileResponse(std::int32_t responseCode, std::optional<HttpTextMap> headers, std::string outputPath);
    const std::string& OutputPath() const override { return outputPath_; }

private:
    std::string outputPath_;
};

}  // namespace Http
