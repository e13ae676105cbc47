/*
 * Converts a date to a tagged JSON object and back. Two forms are written, but reading prefers the
 * binary "ticks" and turns to the "iso" text only when no integer is there.
 */
#include "framework/core/json/JSONDateTimeConverter.h"

#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"

namespace Jotter {

bool JSONDateTimeConverter::IsCanBeDeserialized(std::string_view type) const { return type == "DateTime"; }

bool JSONDateTimeConverter::IsCanBeDeserialized(std::type_index type) const {
    return type == std::type_index(typeid(System::DateTime));
}

JsonValue JSONDateTimeConverter::Serialize(const std::any& obj) const {
    const auto& date = std::any_cast<const System::DateTime&>(obj);
    JsonObject map;
    map.Append("__type", "DateTime");
    // Only this text is converted to universal time; the ticks below come from the date as given.
    map.Append("iso", date.ToUniversalTime().ToIsoString());
    map.Append("ticks", JsonValue(static_cast<std::int64_t>(date.ToBinary())));
    return JsonValue(std::move(map));
}

std::any JSONDateTimeConverter::Deserialize(const JsonValue& obj) const {
    const JsonValue& ticks = obj["ticks"];
    // JSONParser yields an int for whole numbers that fit 32 bits and a long for larger ones, so
    // both are accepted.
    if (ticks.IsLong() || ticks.IsInt()) {
        return System::DateTime::FromBinary(ticks.IsLong() ? ticks.AsLong() : ticks.AsInt());
    }
    const JsonValue& iso = obj["iso"];
    if (!iso.IsString()) throw System::FormatException("The date has no \"iso\" text.");
    return System::DateTime::Parse(iso.AsString());
}

}  // namespace Jotter
