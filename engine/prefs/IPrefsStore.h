#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One stored preference: the store keeps the three kinds apart.
using PrefsValue = std::variant<int, float, std::string>;

// A key-value preferences back end. Implementations are safe to call from any thread.
class IPrefsStore {
public:
    virtual ~IPrefsStore() = default;

    // The value under the key, of whatever kind it was written; none when missing.
    virtual std::optional<PrefsValue> Get(std::string_view key) = 0;
    // Replaces the key's value (and its kind).
    virtual void Set(std::string_view key, PrefsValue value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes the current contents durable; false (with an error logged) when that failed.
    virtual bool Save() = 0;
};

}  // namespace Engine
