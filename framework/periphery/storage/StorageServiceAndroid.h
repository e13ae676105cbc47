#pragma once

#include <optional>
#include <string>

#include "framework/periphery/storage/StorageServiceBase.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The storage service on Android: Roaming and Local are the folders "Roaming" and "Local" in the
// app's internal storage path, Cache is its cache storage path itself. Both paths come from the
// static methods "getInternalStoragePath" and "getCacheStoragePath" of the native class
// org.atrium.foundation.storage.StorageService (a process-wide handle, made on first use), each
// called at most once per service. Any other scope throws NotImplementedException. Main thread.
class StorageServiceAndroid final : public StorageServiceBase {
public:
    static constexpr const char* StorageServiceClassName = "org.atrium.foundation.storage.StorageService";

    std::string GetScopeLocation(StorageScope scope) override;

private:
    const std::string& InternalStoragePath();
    const std::string& CacheStoragePath();

    std::optional<std::string> internalStoragePath_;
    std::optional<std::string> cacheStoragePath_;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::StorageServiceAndroid);
