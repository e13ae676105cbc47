/*
 * Registers the storage service interface with the runtime type system by name.
 */
#include "framework/periphery/storage/IStorageService.h"

CREAMLINE_TYPE(Modules::Atrium::Storage::IStorageService, "Modules.Atrium.Storage.IStorageService") { b.Interface(); }
