#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "runtime/DateTime.h"

// Reading the records the native library writes as JSON objects. A member that is absent, null
// or of another kind reads as the field's zero value (none for optional texts).
namespace Modules::Gpx::NativeJson {

std::optional<std::string> OptionalText(const nlohmann::ordered_json& record, std::string_view key);
std::string Text(const nlohmann::ordered_json& record, std::string_view key);
std::int64_t Int64(const nlohmann::ordered_json& record, std::string_view key);
// Cut to 32 bits.
std::int32_t Int32(const nlohmann::ordered_json& record, std::string_view key);
// 1970-01-01 00:00:00 UTC plus `millis`, held to the dates a DateTime can hold.
System::DateTime FromEpochMilliseconds(std::int64_t millis);

}  // namespace Modules::Gpx::NativeJson
