/*
 * Guards a map of preference values with one mutex: each method holds the lock for its whole body,
 * and values go in and out by copy or move.
 */
#include "engine/prefs/LockedPrefsMap.h"

#include <utility>

namespace Engine {

// Returns a copy made while the lock is held, so a later Set or DeleteKey cannot change what the
// caller got.
std::optional<PrefsValue> LockedPrefsMap::Get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void LockedPrefsMap::Set(std::string_view key, PrefsValue value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        // The std::string key is built just for a new entry; the lookup above compares the
        // string_view directly through std::less<>.
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool LockedPrefsMap::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void LockedPrefsMap::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

void LockedPrefsMap::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

LockedPrefsMap::Values LockedPrefsMap::Snapshot() const {
    std::lock_guard lock(mutex_);
    return values_;
}

void LockedPrefsMap::Replace(Values values) {
    std::lock_guard lock(mutex_);
    values_ = std::move(values);
}

}  // namespace Engine
