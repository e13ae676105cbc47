/*
 * Turns the cool-down record into JSON text and back, and dates into text and back. Reading a
 * record is all or nothing: values go into a copy that replaces the record only when every key
 * present has the right kind. Reading a date tries the runtime's parser first, then a pattern for
 * other cultures' forms, whose parts are rebuilt as ISO text for that same parser to accept or
 * refuse.
 */
#include "game/metagame/RateUsCoolDownData.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <regex>

namespace Code {

std::string RateUsCoolDownData::ToJson() const {
    // ordered_json keeps the order of insertion; plain json would sort the keys by name and change
    // the stored order.
    nlohmann::ordered_json json;
    json["initialized"] = initialized;
    json["availableImpressions"] = availableImpressions;
    json["daySessions"] = daySessions;
    json["nextDayTimeUpdate"] = nextDayTimeUpdate;
    json["lastShowTime"] = lastShowTime;
    return json.dump();
}

bool RateUsCoolDownData::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    RateUsCoolDownData read = *this;
    const auto take = [&json](const char* key, auto& into, auto isKind) {
        const auto found = json.find(key);
        if (found == json.end()) return true;
        // The kind is tested before get, which would throw on text where a number is wanted and
        // silently cut 2.5 to 2.
        if (!isKind(*found)) return false;
        into = found->template get<std::remove_reference_t<decltype(into)>>();
        return true;
    };
    const auto isBool = [](const nlohmann::json& v) { return v.is_boolean(); };
    const auto isInt = [](const nlohmann::json& v) { return v.is_number_integer(); };
    const auto isText = [](const nlohmann::json& v) { return v.is_string(); };
    if (!take("initialized", read.initialized, isBool) || !take("availableImpressions", read.availableImpressions, isInt) ||
        !take("daySessions", read.daySessions, isInt) || !take("nextDayTimeUpdate", read.nextDayTimeUpdate, isText) ||
        !take("lastShowTime", read.lastShowTime, isText))
        return false;
    *this = read;
    return true;
}

std::string RateUsCoolDownData::FormatDate(System::DateTime date) {
    return date.ToString();
}

std::optional<System::DateTime> RateUsCoolDownData::ParseDate(const std::string& text) {
    System::DateTime parsed;
    if (System::DateTime::TryParse(text, parsed)) return parsed;

    // d.M.yyyy, d/M/yyyy or M/d/yyyy, d-M-yyyy; a time of H:mm[:ss] with an optional AM/PM.
    static const std::regex form(R"(^\s*(\d{1,2})([./-])(\d{1,2})\2(\d{4})(?:[ T,]+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)");
    std::smatch match;
    // The pattern wants the same separator twice, so "28.12/2026" gives none; its digit limits
    // also keep each stoi below in range.
    if (!std::regex_match(text, match, form)) return std::nullopt;
    int first = std::stoi(match[1].str());
    int second = std::stoi(match[3].str());
    const int year = std::stoi(match[4].str());
    int day = first;
    int month = second;
    // Slashes are month first unless the first field cannot be a month.
    if (match[2].str() == "/" && first <= 12) {
        // "12/28/2026" becomes month 12, day 28; "28/12/2026" skips this swap and stays day 28,
        // month 12.
        month = first;
        day = second;
    }
    int hour = match[5].matched ? std::stoi(match[5].str()) : 0;
    const int minute = match[6].matched ? std::stoi(match[6].str()) : 0;
    const int secondOfMinute = match[7].matched ? std::stoi(match[7].str()) : 0;
    if (match[8].matched) {
        // Without this check "13:00 AM" would pass, as 13 % 12 turns it into hour 1.
        if (hour < 1 || hour > 12) return std::nullopt;
        const bool pm = match[8].str()[0] == 'P' || match[8].str()[0] == 'p';
        // 12 AM gives 0, 12 PM gives 0 + 12 = 12 and 2 PM gives 14.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, secondOfMinute);
    if (System::DateTime::TryParse(iso, parsed)) return parsed;
    return std::nullopt;
}

}  // namespace Code
