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
};

}  // namespace Jotter
