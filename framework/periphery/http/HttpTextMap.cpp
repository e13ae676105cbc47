/*
 * A small list of name and value pairs searched from the front. Find and Set both go through
 * Position, which applies the map's case rule, so Set never adds a name that Find would already
 * match.
 */
#include "framework/periphery/http/HttpTextMap.h"

#include <algorithm>
#include <cctype>

namespace Http {

bool HttpTextMap::SameHeaderName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because std::tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<HttpTextMap::Entry>::const_iterator HttpTextMap::Position(std::string_view name) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& entry) {
                            return ignoreCase_ ? SameHeaderName(entry.first, name) : entry.first == name;
                        });
}

std::optional<std::string> HttpTextMap::Find(std::string_view name) const {
    auto found = Position(name);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

void HttpTextMap::Set(std::string name, std::string value) {
    auto found = Position(name);
    if (found != entries_.end()) {
        // Only the value changes: setting "content-type" over "Content-Type" in a case-ignoring
        // map keeps the first spelling and its place.
        entries_[static_cast<std::size_t>(found - entries_.begin())].second = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(name), std::move(value));
}

}  // namespace Http
