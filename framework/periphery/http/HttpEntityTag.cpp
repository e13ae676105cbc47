/*
 * Converts entity tags between their quoted header form and the bare form, so a strong "x" becomes
 * x and is quoted again.
 */
#include "framework/periphery/http/HttpEntityTag.h"

namespace Http {

bool HttpEntityTag::IsWeak(std::string_view tag) {
    return tag.size() >= 2 && tag[0] == 'W' && tag[1] == '/';
}

std::string HttpEntityTag::FromHeader(std::string_view value) {
    // Must come before the trimming, which would cut the closing quote off W/"x".
    if (IsWeak(value)) return std::string(value);
    while (!value.empty() && value.front() == '"') value.remove_prefix(1);
    while (!value.empty() && value.back() == '"') value.remove_suffix(1);
    return std::string(value);
}

std::string HttpEntityTag::ToIfNoneMatch(std::string_view tag) {
    if (IsWeak(tag)) return std::string(tag);
    std::string quoted;
    quoted.reserve(tag.size() + 2);
    quoted += '"';
    quoted += tag;
    quoted += '"';
    return quoted;
}

}  // namespace Http
