#pragma once

#include "framework/core/prefs/IStorage.h"

namespace Modules::General::Utilities::StorageUtility {

// Texts in the typed preferences: Save does not save the store, Remove deletes and saves.
class AndroidPrefsStorage : public IStorage {
public:
    void Initialize() override {}
    std::string Load(std::string_view key) override;
    void Save(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
};

// The editor's back end; it works as the device one does.
class EditorStorage : public AndroidPrefsStorage {};

}  // namespace Modules::General::Utilities::StorageUtility
