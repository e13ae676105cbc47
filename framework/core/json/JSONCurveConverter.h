#pragma once

#include "framework/core/json/JSONCustomConverter.h"

namespace Jotter {

// An animation curve as {"__type":"AnimationCurve","keys":[key, ...]} with its keys in order.
class JSONCurveConverter : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view type) const override;
    bool IsCanBeDeserialized(std::type_index type) const override;
    JsonValue Serialize(const std::any& obj) const override;
    std::any Deserialize(const JsonValue& obj) const override;
    std::any Rebuild(const JsonValue& obj, std::string& problem) const override;
};

}  // namespace Jotter
