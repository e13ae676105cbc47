/*
 * Registers the scopes' names, which Detail::EnumText looks up: Cache gives "Cache", while an
 * unregistered value 7 gives "7".
 */
#include "framework/periphery/storage/StorageScope.h"

CREAMLINE_TYPE(Modules::Atrium::Storage::StorageScope, "Modules.Atrium.Storage.StorageScope") {
    using Modules::Atrium::Storage::StorageScope;
    b.Value("Undefined", StorageScope::Undefined)
        .Value("Roaming", StorageScope::Roaming)
        .Value("Local", StorageScope::Local)
        .Value("Cache", StorageScope::Cache);
}
