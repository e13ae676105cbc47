#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/core/json/JsonTraits.h"
#include "runtime/Type.h"
#include "runtime/Version.h"

namespace Modules::General::BaseExtension {

// Every value of the enumeration, ascending by value: the members the type registry describes
// (or that Jotter::EnumNames lists).
template <class E>
    requires std::is_enum_v<E>
std::vector<E> GetEnumValues() {
    std::vector<E> values;
    if constexpr (Jotter::HasEnumNames<E>) {
        for (const auto& entry : Jotter::EnumNames<E>::names) values.push_back(entry.first);
    } else {
        for (const auto& member : System::TypeOf<E>().EnumMembers()) values.push_back(static_cast<E>(member.value));
    }
    std::stable_sort(values.begin(), values.end());
    return values;
}

// Two to four dot-separated non-negative numbers; anything else throws (the version parser's errors).
inline System::Version ToVersion(std::string_view text) { return System::Version::Parse(text); }

}  // namespace Modules::General::BaseExtension
