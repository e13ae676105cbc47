/*
 * Keeps key-value texts in an ordered map in memory. Lookups share one pattern, a find compared
 * with end(), and differ only in how they answer a missing key: false, an empty text or an
 * exception.
 */
#include "framework/periphery/storage/InMemoryKeyValueStorage.h"

#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage {

bool InMemoryKeyValueStorage::ContainsKey(std::string_view key) { return values_.find(key) != values_.end(); }

bool InMemoryKeyValueStorage::Remove(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    values_.erase(found);
    return true;
}

bool InMemoryKeyValueStorage::TryGetValue(std::string_view key, std::string& value) {
    // The map's transparent comparator lets find take the string_view as it is, without building a
    // std::string.
    const auto found = values_.find(key);
    // Assigned on a miss too, so the caller's earlier text never survives the call.
    value = found == values_.end() ? std::string() : found->second;
    return found != values_.end();
}

std::string InMemoryKeyValueStorage::Get(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end())
        throw System::KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
    return found->second;
}

void InMemoryKeyValueStorage::Set(std::string_view key, std::string_view value) {
    // Replaces the text of an existing key, where a plain insert would keep the old one.
    values_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace Modules::Atrium::Storage
