/*
 * Converts the inventory record to and from its JSON text. One field table, VisitFields, drives
 * both directions: ToJson walks a const record and hands each field to the Write overload for its
 * type, while FromJson walks a fresh record and hands each member it finds to the matching Read
 * overload. Read rejects a bad member by throwing std::invalid_argument, which FromJson catches
 * and turns into the error text.
 */
#include "game/shell/InventoryData.h"

#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Code {

namespace {

using Json = nlohmann::ordered_json;

// Calls visit(name, field) for each field, in stored order (Record: the record, const or not).
template <class Record, class Visit>
void VisitFields(Record& d, Visit&& visit) {
    // The strings are the stored keys. After renaming one, records already saved no longer match
    // it and the field silently keeps its default. A field left out of this table is neither
    // written nor read.
    visit("CurrentLevelIndex", d.CurrentLevelIndex);
    visit("Coins", d.Coins);
    visit("Cakes", d.Cakes);
    visit("Stars", d.Stars);
    visit("InteriorLevel", d.InteriorLevel);
    visit("CoinsBox", d.CoinsBox);
    visit("CurrentLevelPickedUpCoins", d.CurrentLevelPickedUpCoins);
    visit("CurrentLevelPickedUpKeys", d.CurrentLevelPickedUpKeys);
    visit("CurrentLevelFeverCompletions", d.CurrentLevelFeverCompletions);
    visit("CurrentValve", d.CurrentValve);
    visit("AvailableValves", d.AvailableValves);
    visit("AvailableShapes", d.AvailableShapes);
    visit("AvailableCreams", d.AvailableCreams);
    visit("CurrentConfiture", d.CurrentConfiture);
    visit("AvailableConfiture", d.AvailableConfiture);
    visit("LastReceiveItem", d.LastReceiveItem);
}

void Read(const Json& json, const char* name, int& out) {
    // A number written with a fraction, even 5.0, parses as a floating-point token and is refused
    // here.
    if (!json.is_number_integer())
        throw std::invalid_argument(fmt::format("'{}' is not a whole number", name));
    // The parser keeps non-negative whole numbers as unsigned and negative ones as signed, so each
    // is compared in its own type before narrowing. 2147483648, one above the int maximum, is
    // refused instead of wrapping.
    if (json.is_number_unsigned()
            ? json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : (json.get<std::int64_t>() < std::numeric_limits<int>::min() ||
               json.get<std::int64_t>() > std::numeric_limits<int>::max())) {
        throw std::invalid_argument(fmt::format("'{}' is out of range", name));
    }
    out = json.get<int>();
}

void Read(const Json& json, const char* name, std::string& out) {
    if (!json.is_string()) throw std::invalid_argument(fmt::format("'{}' is not a text", name));
    out = json.get<std::string>();
}

void Read(const Json& json, const char* name, std::optional<std::vector<std::string>>& out) {
    if (!json.is_array()) throw std::invalid_argument(fmt::format("'{}' is not a list", name));
    // Filled aside, so the field changes only once every element has proved to be a text.
    std::vector<std::string> list;
    for (const Json& element : json) {
        if (!element.is_string())
            throw std::invalid_argument(fmt::format("'{}' holds something other than texts", name));
        list.push_back(element.get<std::string>());
    }
    out = std::move(list);
}

Json Write(int value) {
    return value;
}
Json Write(const std::string& value) {
    return value;
}
Json Write(const std::optional<std::vector<std::string>>& value) {
    // Null keeps a list not yet made distinct from an empty one, which is written as []. FromJson
    // skips null, so the difference survives a round trip.
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

std::string InventoryData::ToJson() const {
    Json json = Json::object();
    VisitFields(*this, [&json](const char* name, const auto& field) { json[name] = Write(field); });
    return json.dump();
}

std::optional<InventoryData> InventoryData::FromJson(std::string_view text, std::string& error) {
    // With exceptions turned off, unreadable text gives a discarded value to test for.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    InventoryData data;
    try {
        // A throw part way leaves some fields already filled, but that record is dropped and none
        // is answered.
        VisitFields(data, [&json](const char* name, auto& field) {
            auto it = json.find(name);
            if (it != json.end() && !it->is_null()) Read(*it, name, field);
        });
    } catch (const std::invalid_argument& e) {
        error = e.what();
        return std::nullopt;
    }
    return data;
}

}  // namespace Code
