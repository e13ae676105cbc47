/*
 * Resolves storage scopes to folders the engine reports. The engine is asked on every call and
 * nothing is cached here.
 */
#include "framework/periphery/storage/StorageServiceGeneric.h"

#include <filesystem>

#include "engine/app/Application.h"

namespace Modules::Atrium::Storage {

std::string StorageServiceGeneric::GetScopeLocation(StorageScope scope) {
    const std::filesystem::path data = Engine::Application::PersistentDataPath();
    switch (scope) {
        case StorageScope::Roaming: return (data / RoamingDirectory).string();
        case StorageScope::Local: return (data / LocalDirectory).string();
        // Returned as the engine gives it, with no subfolder, unlike the two scopes above.
        case StorageScope::Cache: return Engine::Application::TemporaryCachePath();
        default: break;
    }
    // Reached by Undefined and by values outside the enumeration; it doesn't return.
    ThrowNoRoot(scope);
}

}  // namespace Modules::Atrium::Storage

CREAMLINE_TYPE(Modules::Atrium::Storage::StorageServiceGeneric, "Modules.Atrium.Storage.StorageServiceGeneric") {
    b.Base<Modules::Atrium::Storage::StorageServiceBase>().Constructor<>();
}
