/*
 * Reads one response header as a copy that outlives the response.
 */
#include "framework/periphery/http/HttpResponseExtensions.h"

namespace Http {

std::optional<std::string> HttpResponseExtensions::GetHeader(const IHttpResponse& response, std::string_view key) {
    return response.Headers().Find(key);
}

}  // namespace Http
