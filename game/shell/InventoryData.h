#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Code {

// The player's stored progress, the inventory's record (Inventory::Data). Its stored form is one
// compact JSON object with the fields below as keys, in this order: numbers as integers, texts
// as strings (an empty one for none), lists as arrays of strings (null for a list not yet made).
// A new record has 0 in every number and no texts or lists.
struct InventoryData {
    int CurrentLevelIndex = 0;
    int Coins = 0;
    // Keys (0 to 3).
    int Cakes = 0;
    int Stars = 0;
    int InteriorLevel = 0;
    // Coins in the piggy bank.
    int CoinsBox = 0;
    int CurrentLevelPickedUpCoins = 0;
    int CurrentLevelPickedUpKeys = 0;
    int CurrentLevelFeverCompletions = 0;
    std::string CurrentValve;
    std::optional<std::vector<std::string>> AvailableValves;
    std::optional<std::vector<std::string>> AvailableShapes;
    std::optional<std::vector<std::string>> AvailableCreams;
    std::string CurrentConfiture;
    std::optional<std::vector<std::string>> AvailableConfiture;
    std::string LastReceiveItem;

    // The stored form.
    std::string ToJson() const;
    // Reads the stored form: a missing or null member keeps its default and unknown members are
    // ignored. Text that is not a JSON object, or a member of the wrong type or out of range,
    // answers none with the reason in `error`.
    static std::optional<InventoryData> FromJson(std::string_view text, std::string& error);

    friend bool operator==(const InventoryData&, const InventoryData&) = default;
};

}  // namespace Code
