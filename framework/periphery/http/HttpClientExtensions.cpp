/*
 * Shortcuts that read and write the header map a client returns by reference, so a change lands
 * directly in its defaults.
 */
#include "framework/periphery/http/HttpClientExtensions.h"

#include <utility>

namespace Http {

std::optional<std::string> HttpClientExtensions::GetHeader(IHttpClient& client, std::string_view key) {
    return client.Headers().Find(key);
}

void HttpClientExtensions::SetHeader(IHttpClient& client, std::string key, std::string value) {
    client.Headers().Set(std::move(key), std::move(value));
}

// Replaces an earlier "Authorization" value; the token "abc" gives "Basic abc".
void HttpClientExtensions::SetBasicAuthorizationToken(IHttpClient& client, std::string_view token) {
    client.Headers().Set("Authorization", "Basic " + std::string(token));
}

}  // namespace Http
