#pragma once

#include <string>
#include <string_view>

#include "framework/core/json/Json.h"

namespace Jotter {

// The same reader and writer as Json, under a second name.
class JsonConvert {
public:
    template <class T>
    static std::string SerializeObject(const T& serialize) {
        return Json::Serialize(serialize);
    }
    static JsonValue DeserializeObject(std::string_view serialize) { return Json::Deserialize(serialize); }
    template <class T>
    static T DeserializeObject(std::string_view serialize) {
        return Json::Deserialize<T>(serialize);
    }
    // For a type known at run time: the value erased as the type registry holds it (null for
    // null or unreadable text).
    static System::Type::Erased DeserializeObject(std::string_view serialize, const System::Type& type) {
        return Json::Deserialize(serialize, type);
    }
};

}  // namespace Jotter
