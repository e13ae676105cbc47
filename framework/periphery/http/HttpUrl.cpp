/*
 * Works on URLs as plain text and keeps no state between calls. Going out, a URL is completed with
 * the endpoint and given its query, each name and value passing through the percent encoder.
 * Coming back, an absolute URL is cut into scheme, host and port, with letter case evened out and
 * the default port filled in, so that two origins can be compared field by field.
 */
#include "framework/periphery/http/HttpUrl.h"

#include <cctype>
#include <charconv>

#include "runtime/Exceptions.h"

namespace Http {
namespace {

// Scheme and host compare in any case.
std::string Lower(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    // The cast keeps bytes above 0x7F from reaching std::tolower as negative values, for which it
    // is undefined.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string HttpUrl::TrimEndpoint(std::string_view endpoint) {
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.remove_suffix(1);
    return std::string(endpoint);
}

std::string HttpUrl::Complete(std::string_view endpoint, std::string_view url) {
    if (url.empty()) throw System::ArgumentException("The URL must not be empty.", "url");
    // Joined with nothing between, so an endpoint still ending in "/" would give "//";
    // TrimEndpoint prevents that.
    if (url.front() == '/') return std::string(endpoint) + std::string(url);
    return std::string(url);
}

std::string HttpUrl::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            encoded += c;
            continue;
        }
        encoded += '%';
        // High four bits first, then the low four: "/" is 0x2F and becomes "%2F". A character of
        // several UTF-8 bytes gives one such triple per byte.
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0f];
    }
    return encoded;
}

std::string HttpUrl::WithQuery(std::string_view url, const HttpTextMap& parameters) {
    if (parameters.Empty()) return std::string(url);
    std::string_view fragment;
    // The fragment is set aside first, so a "?" inside it is not taken for a query: "/a?x=1#top"
    // with y=2 gives "/a?x=1&y=2#top".
    if (std::size_t hash = url.find('#'); hash != std::string_view::npos) {
        fragment = url.substr(hash);
        url = url.substr(0, hash);
    }
    std::string completed(url);
    // A URL already ending in "?" or "&" takes the first pair with no further separator.
    if (completed.find('?') == std::string::npos)
        completed += '?';
    else if (completed.back() != '?' && completed.back() != '&')
        completed += '&';
    bool first = true;
    for (const auto& [name, value] : parameters) {
        if (!first) completed += '&';
        first = false;
        completed += PercentEncode(name);
        completed += '=';
        completed += PercentEncode(value);
    }
    completed += fragment;
    return completed;
}

std::optional<HttpUrl::Origin> HttpUrl::OriginOf(std::string_view url) {
    std::size_t separator = url.find("://");
    if (separator == std::string_view::npos) return std::nullopt;
    Origin origin;
    origin.scheme = Lower(url.substr(0, separator));
    int defaultPort = 0;
    if (origin.scheme == "http")
        defaultPort = 80;
    else if (origin.scheme == "https")
        defaultPort = 443;
    else
        return std::nullopt;

    std::string_view authority = url.substr(separator + 3);
    // Cut before looking for "@" and ":", as both may also occur in a path or query.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    std::string_view host = authority;
    std::string_view port;
    // An IPv6 address has colons of its own, so the port is looked for only after the bracket:
    // "[::1]:8080" gives host "[::1]" and port 8080.
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
        }
    } else if (std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    origin.host = Lower(host);
    origin.port = defaultPort;
    if (!port.empty()) {
        auto [end, failed] = std::from_chars(port.data(), port.data() + port.size(), origin.port);
        // The digits must fill the whole port text: "80a" stops early, "99999" is out of range,
        // and a number too big for int sets the error code.
        if (failed != std::errc() || end != port.data() + port.size() || origin.port <= 0 || origin.port > 65535)
            return std::nullopt;
    }
    return origin;
}

}  // namespace Http
