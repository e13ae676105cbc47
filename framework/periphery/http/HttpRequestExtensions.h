#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/periphery/http/HttpTextMap.h"
#include "framework/periphery/http/IHttpClient.h"

namespace Http {

// Headers and query parameters of a request, each setter answering the request for chaining.
// A null key (std::nullopt) throws ArgumentNullException naming "key"; a null value leaves the
// map unchanged. Main thread.
struct HttpRequestExtensions {
    using Text = std::optional<std::string>;

    template <class Request>
    static Text GetHeader(const std::shared_ptr<Request>& request, const Text& key) {
        return Find(request->Headers(), key);
    }
    template <class Request>
    static std::shared_ptr<Request> SetHeader(std::shared_ptr<Request> request, const Text& key, const Text& value) {
        Set(request->Headers(), key, value);
        return request;
    }
    template <class Request>
    static Text GetParameter(const std::shared_ptr<Request>& request, const Text& key) {
        return Find(request->Parameters(), key);
    }
    template <class Request>
    static std::shared_ptr<Request> SetParameter(std::shared_ptr<Request> request, const Text& key, const Text& value) {
        Set(request->Parameters(), key, value);
        return request;
    }
    // A whole number, as its decimal text.
    template <class Request>
    static std::shared_ptr<Request> SetParameter(std::shared_ptr<Request> request, const Text& key,
                                                 std::int64_t value) {
        Set(request->Parameters(), key, std::to_string(value));
        return request;
    }
    // Sets the client's current "Authorization" default (when neither none nor empty) on the
    // request, only when the request is for the client's own endpoint; for another host it is
    // not set and a warning is logged.
    template <class Request>
    static std::shared_ptr<Request> UseAuthorizationHeader(std::shared_ptr<Request> request) {
        UseAuthorization(*request->HttpClient(), request->Headers(), request->Url());
        return request;
    }

private:
    static Text Find(const HttpTextMap& map, const Text& key);
    static void Set(HttpTextMap& map, const Text& key, const Text& value);
    static void UseAuthorization(IHttpClient& client, HttpTextMap& headers, const std::string& url);
};

}  // namespace Http
