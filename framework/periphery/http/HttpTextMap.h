#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Http {

// A map from text to text kept in insertion order (a query string and header lines go out in
// that order): request and response headers, whose names match in any case, and query
// parameters, whose names match exactly. Setting a name again replaces its value in place.
// A plain value; use it on one thread at a time.
class HttpTextMap {
public:
    using Entry = std::pair<std::string, std::string>;

    explicit HttpTextMap(bool ignoreCase) : ignoreCase_(ignoreCase) {}
    // Header names match in any case; query parameter names match exactly.
    static HttpTextMap ForHeaders() { return HttpTextMap(true); }
    static HttpTextMap ForParameters() { return HttpTextMap(false); }

    // Whether two header names are the same (any case).
    static bool SameHeaderName(std::string_view a, std::string_view b);

    std::optional<std::string> Find(std::string_view name) const;
    void Set(std::string name, std::string value);

    bool Empty() const noexcept { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const noexcept { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const noexcept { return entries_.end(); }

private:
    std::vector<Entry>::const_iterator Position(std::string_view name) const;

    bool ignoreCase_;
    std::vector<Entry> entries_;
};

}  // namespace Http
