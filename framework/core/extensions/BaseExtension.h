#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/core/json/JsonTraits.h"
#include "runtime/Version.h"

namespace Modules::General::BaseExtension {

// Every value of the enumeration, ascending by value. The enumeration lists its members with
// Jotter::EnumNames.
template <class E>
    requires Jotter::HasEnumNames<E>
std::vector<E> GetEnumValues() {
    std::vector<E> values;
    for (const auto& entry : Jotter::EnumNames<E>::names) values.push_back(entry.first);
    std::stable_sort(values.begin(), values.end());
    return values;
}

// Two to four dot-separated non-negative numbers; anything else throws (the version parser's errors).
inline System::Version ToVersion(std::string_view text) { return System::Version::Parse(text); }

}  // namespace Modules::General::BaseExtension
