#pragma once

#include <memory>
#include <vector>

#include "framework/periphery/serialization/JsonConverter.h"

namespace Modules::Atrium::Serialization {

// How reading treats a member that already holds an object or collection (one the model's
// constructor made): Auto and Reuse fill it (a list gets the read elements appended, a map the
// read entries, a nested object the read members), Replace puts a new one in its place.
enum class ObjectCreationHandling { Auto = 0, Reuse = 1, Replace = 2 };

// What a JsonSerializer is made from. Output is always compact, members under their registered
// names in registration order.
struct JsonSerializerSettings {
    ObjectCreationHandling objectCreationHandling = ObjectCreationHandling::Auto;
    std::vector<std::shared_ptr<JsonConverter>> converters;
};

}  // namespace Modules::Atrium::Serialization
