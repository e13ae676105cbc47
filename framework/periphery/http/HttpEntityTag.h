#pragma once

#include <string>
#include <string_view>

namespace Http {

// Entity tags between the "ETag" answer header and the "If-None-Match" request header. A strong
// tag is read without its quotes and quoted again when sent; a weak tag (W/"x") is kept as read
// and sent back unchanged, so it still matches. Pure; any thread.
struct HttpEntityTag {
    static bool IsWeak(std::string_view tag);
    // The "ETag" value as the response keeps it: every leading and trailing '"' removed, unless
    // the tag is weak.
    static std::string FromHeader(std::string_view value);
    // The "If-None-Match" value for a tag read by FromHeader.
    static std::string ToIfNoneMatch(std::string_view tag);
};

}  // namespace Http
