#pragma once

#include <any>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/core/json/JsonValue.h"

namespace Jotter {

// Writes a type that is no plain record as a JSON object tagged with "__type", and rebuilds it.
class JSONCustomConverter {
public:
    virtual ~JSONCustomConverter() = default;
    // The tag matches.
    virtual bool IsCanBeDeserialized(std::string_view type) const = 0;
    // The type matches.
    virtual bool IsCanBeDeserialized(std::type_index type) const = 0;
    // The object to write instead of the value (the value is held in the any).
    virtual JsonValue Serialize(const std::any& obj) const = 0;
    // The value rebuilt from the read object. May throw on malformed content.
    virtual std::any Deserialize(const JsonValue& obj) const = 0;
    // As Deserialize, for the reader: a part that cannot be read keeps its default, and what was
    // wrong with it is put in `problem` (left empty when nothing was).
    virtual std::any Rebuild(const JsonValue& obj, std::string& problem) const;
};

}  // namespace Jotter
