#pragma once

#include <string>
#include <string_view>

#include "framework/periphery/storage/IKeyValueStorage.h"

namespace Modules::Atrium::Storage {

// The engine's preferences store as a key-value storage: a missing key reads as the empty text,
// Set changes the store only in memory until Save writes it to disk (IOException when the store
// could not). No state of its own.
class EnginePrefsStorage final : public IKeyValueStorage {
public:
    bool ContainsKey(std::string_view key) override;
    bool Remove(std::string_view key) override;
    bool TryGetValue(std::string_view key, std::string& value) override;
    void Save() override;
    std::string Get(std::string_view key) override;
    void Set(std::string_view key, std::string_view value) override;
};

}  // namespace Modules::Atrium::Storage
