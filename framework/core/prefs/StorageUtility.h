#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/prefs/IStorage.h"

namespace Modules::General::Utilities::StorageUtility {

// Plain text load, save and remove by key over the device back end.
class StorageUtility {
public:
    static StorageUtility& Instance();

    std::string Load(std::string_view key) { return concreteStorage->Load(key); }
    void Save(std::string_view key, std::string_view value) { concreteStorage->Save(key, value); }
    void Remove(std::string_view key) { concreteStorage->Remove(key); }

    std::unique_ptr<IStorage> concreteStorage;

private:
    StorageUtility();
};

}  // namespace Modules::General::Utilities::StorageUtility
