#pragma once

#include <string>
#include <string_view>

namespace Modules::General::Utilities::StorageUtility {

// A back end for plain texts by key.
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void Initialize() = 0;
    // The text under the key; the empty text when missing.
    virtual std::string Load(std::string_view key) = 0;
    virtual void Save(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
};

}  // namespace Modules::General::Utilities::StorageUtility
