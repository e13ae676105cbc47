/*
 * Checks the URL helpers as pure text functions, with no server or engine: joining an endpoint and
 * a path, adding encoded query parameters, and reading the origin from a URL. Each test walks a
 * table of inputs and exact outputs, and the edge rows fix where one part of a URL ends and the
 * next begins.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/periphery/http/HttpUrl.h"
#include "runtime/Exceptions.h"

namespace {

using Http::HttpTextMap;
using Http::HttpUrl;

TEST(HttpUrlTest, CompletionPutsTheEndpointBeforeAUrlStartingWithSlash) {
    struct Case {
        const char* endpoint;
        const char* url;
        const char* completed;
    };
    const Case cases[] = {
        {"http://h/api/", "/x", "http://h/api/x"},
        {"http://h/api///", "/x/y?q=1", "http://h/api/x/y?q=1"},
        {"http://h", "/", "http://h/"},
        {"http://h/api/", "http://o/y", "http://o/y"},
        {"http://h/api/", "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " + " + c.url);
        EXPECT_EQ(HttpUrl::Complete(HttpUrl::TrimEndpoint(c.endpoint), c.url), c.completed);
    }
    EXPECT_THROW(HttpUrl::Complete("http://h", ""), System::ArgumentException);
}

TEST(HttpUrlTest, QueryJoinsEncodedPairsInInsertionOrder) {
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::string url;
        Pairs parameters;
        std::string expected;
    };
    // Reserved characters in names and values are percent-encoded, so "x&admin=1" becomes
    // "x%26admin%3D1" and stays one value. The joining character depends on the URL: "?" when it
    // has no query, "&" when it has one, nothing when it already ends in either. Parameters go
    // before a fragment, and a "?" after the "#" does not count as a query.
    const Case cases[] = {
        {"none", "http://h/x", {}, "http://h/x"},
        {"in order", "http://h/x", {{"a", "1"}, {"b", "x"}}, "http://h/x?a=1&b=x"},
        {"insertion order, not sorted", "http://h/x", {{"z", "1"}, {"a", "2"}}, "http://h/x?z=1&a=2"},
        {"a value cannot add a parameter", "http://h/x", {{"q", "x&admin=1"}}, "http://h/x?q=x%26admin%3D1"},
        {"a value cannot cut the query", "http://h/x", {{"q", "a#b"}}, "http://h/x?q=a%23b"},
        {"names are encoded too", "http://h/x", {{"a b=", "c/d"}}, "http://h/x?a%20b%3D=c%2Fd"},
        {"UTF-8 bytes", "http://h/x", {{"w", "\xC3\xA9"}}, "http://h/x?w=%C3%A9"},
        {"unreserved stay", "http://h/x", {{"k", "aZ0-._~"}}, "http://h/x?k=aZ0-._~"},
        {"empty value", "http://h/x", {{"k", ""}}, "http://h/x?k="},
        {"a URL with a query gets &", "http://h/x?z=0", {{"a", "1"}}, "http://h/x?z=0&a=1"},
        {"a URL ending in ? gets none", "http://h/x?", {{"a", "1"}}, "http://h/x?a=1"},
        {"a URL ending in & gets none", "http://h/x?z=0&", {{"a", "1"}}, "http://h/x?z=0&a=1"},
        {"before the fragment", "http://h/x#top", {{"a", "1"}}, "http://h/x?a=1#top"},
        {"a ? in the fragment is not a query", "http://h/x#a?b", {{"a", "1"}}, "http://h/x?a=1#a?b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new map for each row, or the parameters of earlier rows would be added to the URL too.
        HttpTextMap parameters = HttpTextMap::ForParameters();
        for (const auto& [name, value] : c.parameters) parameters.Set(name, value);
        EXPECT_EQ(HttpUrl::WithQuery(c.url, parameters), c.expected);
    }
}

TEST(HttpUrlTest, OriginIsSchemeHostAndPortWithTheSchemesDefault) {
    using Origin = HttpUrl::Origin;
    struct Case {
        const char* url;
        std::optional<Origin> origin;
    };
    const Case cases[] = {
        {"http://h/x", Origin{"http", "h", 80}},
        {"HTTP://Host.Example:80/x?y#z", Origin{"http", "host.example", 80}},
        {"https://h", Origin{"https", "h", 443}},
        {"https://h:8443?q", Origin{"https", "h", 8443}},
        {"http://user:pw@h:81/", Origin{"http", "h", 81}},
        {"http://h/@evil:82/", Origin{"http", "h", 80}},
        {"http://[::1]:8080/x", Origin{"http", "[::1]", 8080}},
        {"http://[::1]/x", Origin{"http", "[::1]", 80}},
        {"http://h:0/", std::nullopt},
        {"http://h:99999/", std::nullopt},
        {"http://h:8x/", std::nullopt},
        {"http:///x", std::nullopt},
        {"ftp://h/x", std::nullopt},
        {"/x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpUrl::OriginOf(c.url), c.origin);
    }
}

}  // namespace
