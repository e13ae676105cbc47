/*
 * Reads single members of JSON records leniently and turns millisecond timestamps into dates. The
 * typed readers go through Member, which gives null for an absent key or a record that is not an
 * object.
 */
#include "framework/periphery/gpx/NativeJson.h"

namespace Modules::Gpx::NativeJson {
namespace {

// The pointer refers into record, so use it only while record lives unchanged.
const nlohmann::ordered_json* Member(const nlohmann::ordered_json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(std::string(key));
    return it == record.end() ? nullptr : &*it;
}

}  // namespace

std::optional<std::string> OptionalText(const nlohmann::ordered_json& record, std::string_view key) {
    const nlohmann::ordered_json* value = Member(record, key);
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::string Text(const nlohmann::ordered_json& record, std::string_view key) {
    return OptionalText(record, key).value_or(std::string());
}

std::int64_t Int64(const nlohmann::ordered_json& record, std::string_view key) {
    const nlohmann::ordered_json* value = Member(record, key);
    if (value == nullptr) return 0;
    // Tested first because is_number_integer is also true for unsigned numbers.
    if (value->is_number_unsigned()) return static_cast<std::int64_t>(value->get<std::uint64_t>());
    if (value->is_number_integer()) return value->get<std::int64_t>();
    // Floating-point numbers end here too: 12.0 reads as 0.
    return 0;
}

std::int32_t Int32(const nlohmann::ordered_json& record, std::string_view key) {
    // Keeps the low 32 bits: 4294967297 reads as 1.
    return static_cast<std::int32_t>(Int64(record, key));
}

System::DateTime FromEpochMilliseconds(std::int64_t millis) {
    const System::DateTime epoch(1970, 1, 1, System::DateTimeKind::Utc);
    constexpr std::int64_t perMilli = System::TimeSpan::TicksPerMillisecond;
    // Both limits are in milliseconds and checked before the multiplication below, which therefore
    // cannot overflow. Within them, -1 gives 1969-12-31 23:59:59.999.
    const std::int64_t lowest = -epoch.Ticks() / perMilli;
    const std::int64_t highest = (System::DateTime::MaxTicks - epoch.Ticks()) / perMilli;
    if (millis < lowest) return System::DateTime(System::DateTime::MinTicks, System::DateTimeKind::Utc);
    if (millis > highest) return System::DateTime(System::DateTime::MaxTicks, System::DateTimeKind::Utc);
    return epoch.AddTicks(millis * perMilli);
}

}  // namespace Modules::Gpx::NativeJson
