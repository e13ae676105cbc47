#pragma once

#include <string>
#include <string_view>

namespace Modules::Atrium::Storage {

// Texts stored under keys, which a key-value data source writes through. Main thread.
class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;

    virtual bool ContainsKey(std::string_view key) = 0;
    // Whether the key existed.
    virtual bool Remove(std::string_view key) = 0;
    // True and the text when the key exists; false and the empty text otherwise.
    virtual bool TryGetValue(std::string_view key, std::string& value) = 0;
    // Makes what was set durable.
    virtual void Save() = 0;
    // The text under the key (what a missing key gives depends on the storage).
    virtual std::string Get(std::string_view key) = 0;
    virtual void Set(std::string_view key, std::string_view value) = 0;
};

}  // namespace Modules::Atrium::Storage
