#pragma once

#include "framework/core/json/JSONCustomConverter.h"

namespace Jotter {

// A date as {"__type":"DateTime","iso":"yyyy-MM-ddTHH:mm:ssZ","ticks":binary}: the universal
// time to the second for any reader, and the full binary form (ticks and kind) so that a date
// reads back exactly. Without "ticks" the "iso" text is read and gives a local date.
class JSONDateTimeConverter : public JSONCustomConverter {
public:
    bool IsCanBeDeserialized(std::string_view type) const override;
    bool IsCanBeDeserialized(std::type_index type) const override;
    JsonValue Serialize(const std::any& obj) const override;
    std::any Deserialize(const JsonValue& obj) const override;
};

}  // namespace Jotter
