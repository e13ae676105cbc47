#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/periphery/storage/IKeyValueStorage.h"

namespace Modules::Atrium::Storage {

// Texts in a map, gone with the storage: Get of a missing key throws KeyNotFoundException, Save
// does nothing.
class InMemoryKeyValueStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(std::string_view key) override;
    bool Remove(std::string_view key) override;
    bool TryGetValue(std::string_view key, std::string& value) override;
    void Save() override {}
    std::string Get(std::string_view key) override;
    void Set(std::string_view key, std::string_view value) override;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace Modules::Atrium::Storage
