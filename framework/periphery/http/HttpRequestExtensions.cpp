/*
 * Backs the request setters' templates with plain functions on header and parameter maps, and
 * copies a client's authorization to a request.
 */
#include "framework/periphery/http/HttpRequestExtensions.h"

#include "engine/Debug.h"
#include "runtime/Exceptions.h"

namespace Http {
namespace {

// The reference points into the caller's key and lives no longer than it.
const std::string& RequireKey(const HttpRequestExtensions::Text& key) {
    if (!key) throw System::ArgumentNullException("key");
    return *key;
}

}  // namespace

HttpRequestExtensions::Text HttpRequestExtensions::Find(const HttpTextMap& map, const Text& key) {
    return map.Find(RequireKey(key));
}

void HttpRequestExtensions::Set(HttpTextMap& map, const Text& key, const Text& value) {
    // The key is checked before the value, so a null key throws even when the value is null.
    const std::string& name = RequireKey(key);
    if (value) map.Set(name, *value);
}

void HttpRequestExtensions::UseAuthorization(IHttpClient& client, HttpTextMap& headers, const std::string& url) {
    std::optional<std::string> authorization = client.Headers().Find("Authorization");
    if (!authorization || authorization->empty()) return;
    if (!client.MaySendCredentialsTo(url)) {
        Engine::Debug::LogWarning("HTTP: the client's Authorization is not sent to " + url +
                                  ", which is not the client's endpoint.");
        return;
    }
    // Overwrites the value the request copied when it was made, so a token changed since then
    // takes effect.
    headers.Set("Authorization", *authorization);
}

}  // namespace Http
