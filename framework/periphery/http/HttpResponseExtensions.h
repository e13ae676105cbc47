#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/periphery/http/IHttpResponse.h"

namespace Http {

struct HttpResponseExtensions {
    // The response header (any case); none when absent.
    static std::optional<std::string> GetHeader(const IHttpResponse& response, std::string_view key);
};

}  // namespace Http
