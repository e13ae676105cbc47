#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Exceptions.h"

namespace Modules::General::Serialization {

// A dictionary kept in authored data as two parallel lists, keysList and valuesList. Loading
// (OnAfterDeserialize, called by the JSON reader below) rebuilds the map from the lists: index
// by index while both lists have one, a later equal key replacing an earlier one, surplus
// entries of the longer list ignored. Changes to the map are not written back to the lists.
// Lookups and enumeration act on the map, in key order. Main thread.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Map = std::map<TKey, TValue>;

    std::vector<TKey> keysList;
    std::vector<TValue> valuesList;

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {
        dictionary.clear();
        const std::size_t count = std::min(keysList.size(), valuesList.size());
        for (std::size_t i = 0; i < count; ++i) dictionary.insert_or_assign(keysList[i], valuesList[i]);
    }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(dictionary.size());
        for (const auto& entry : dictionary) keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(dictionary.size());
        for (const auto& entry : dictionary) values.push_back(entry.second);
        return values;
    }
    std::size_t Count() const noexcept { return dictionary.size(); }

    // KeyNotFoundException when the key is absent.
    const TValue& operator[](const TKey& key) const {
        auto found = dictionary.find(key);
        if (found == dictionary.end()) throw System::KeyNotFoundException();
        return found->second;
    }
    void Set(const TKey& key, TValue value) { dictionary.insert_or_assign(key, std::move(value)); }
    // The stored value, or defaultValue.
    TValue Get(const TKey& key, TValue defaultValue) const {
        auto found = dictionary.find(key);
        return found == dictionary.end() ? std::move(defaultValue) : found->second;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto found = dictionary.find(key);
        if (found == dictionary.end()) return false;
        value = found->second;
        return true;
    }
    // ArgumentException when the key is present.
    void Add(const TKey& key, TValue value) {
        if (!dictionary.emplace(key, std::move(value)).second)
            throw System::ArgumentException("An item with the same key has already been added.");
    }
    void Clear() { dictionary.clear(); }
    bool Remove(const TKey& key) { return dictionary.erase(key) > 0; }
    bool ContainsKey(const TKey& key) const { return dictionary.contains(key); }
    bool ContainsValue(const TValue& value) const {
        return std::any_of(dictionary.begin(), dictionary.end(),
                           [&](const auto& entry) { return entry.second == value; });
    }

    typename Map::const_iterator begin() const { return dictionary.begin(); }
    typename Map::const_iterator end() const { return dictionary.end(); }

private:
    Map dictionary;
};

template <class TKey, class TValue>
void to_json(nlohmann::json& json, const SerializableDictionary<TKey, TValue>& value) {
    json = nlohmann::json{{"keysList", value.keysList}, {"valuesList", value.valuesList}};
}

template <class TKey, class TValue>
void from_json(const nlohmann::json& json, SerializableDictionary<TKey, TValue>& value) {
    value.keysList = json.value("keysList", std::vector<TKey>{});
    value.valuesList = json.value("valuesList", std::vector<TValue>{});
    value.OnAfterDeserialize();
}

}  // namespace Modules::General::Serialization
