#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/periphery/http/IHttpClient.h"

namespace Http {

// The default headers of a client. Main thread.
struct HttpClientExtensions {
    // None when absent.
    static std::optional<std::string> GetHeader(IHttpClient& client, std::string_view key);
    static void SetHeader(IHttpClient& client, std::string key, std::string value);
    // "Authorization" = "Basic " + the token exactly as given (not encoded).
    static void SetBasicAuthorizationToken(IHttpClient& client, std::string_view token);
};

}  // namespace Http
