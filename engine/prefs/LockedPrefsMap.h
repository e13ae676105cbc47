#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/IPrefsStore.h"

namespace Engine {

// The key-value map of a preferences store behind one lock, so a store built on it is safe to
// call from any thread. Each call is atomic on its own; Snapshot copies the whole map at once.
class LockedPrefsMap {
public:
    using Values = std::map<std::string, PrefsValue, std::less<>>;

    LockedPrefsMap() = default;
    explicit LockedPrefsMap(Values initial) : values_(std::move(initial)) {}
    LockedPrefsMap(const LockedPrefsMap&) = delete;
    LockedPrefsMap& operator=(const LockedPrefsMap&) = delete;

    std::optional<PrefsValue> Get(std::string_view key) const;
    // Replaces the key's value (and its kind).
    void Set(std::string_view key, PrefsValue value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    Values Snapshot() const;
    void Replace(Values values);

private:
    mutable std::mutex mutex_;
    Values values_;
};

}  // namespace Engine
