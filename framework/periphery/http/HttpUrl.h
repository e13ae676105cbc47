#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/periphery/http/HttpTextMap.h"

namespace Http {

// The URL rules of the HTTP layer: completion against an endpoint, the query string, and the
// origin (scheme, host, port) that decides where a client's credentials may go. Pure; any thread.
struct HttpUrl {
    struct Origin {
        std::string scheme;  // lower case
        std::string host;    // lower case; an IPv6 address keeps its brackets
        int port = 0;        // the scheme's default when the URL names none

        bool operator==(const Origin&) const = default;
    };

    // The endpoint without its trailing "/" characters.
    static std::string TrimEndpoint(std::string_view endpoint);
    // A URL starting with "/" follows the endpoint; any other is used as given. Empty throws
    // ArgumentException.
    static std::string Complete(std::string_view endpoint, std::string_view url);
    // The URL followed by "?" (or "&" when it already has a query) and name=value pairs joined by
    // "&", names and values percent-encoded, placed before any "#fragment". No parameters: the
    // URL unchanged.
    static std::string WithQuery(std::string_view url, const HttpTextMap& parameters);
    // Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
    static std::string PercentEncode(std::string_view text);
    // The origin of an absolute http or https URL; none for anything else.
    static std::optional<Origin> OriginOf(std::string_view url);
};

}  // namespace Http
