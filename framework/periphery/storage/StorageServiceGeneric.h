#pragma once

#include <string>

#include "framework/periphery/storage/StorageServiceBase.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The storage service on every platform but Android: Roaming and Local are the folders "Roaming"
// and "Local" in the engine's persistent-data folder, Cache is the engine's temporary-cache
// folder. Any other scope throws NotImplementedException. Main thread.
class StorageServiceGeneric final : public StorageServiceBase {
public:
    std::string GetScopeLocation(StorageScope scope) override;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::StorageServiceGeneric);
