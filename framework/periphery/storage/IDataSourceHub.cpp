/*
 * Registers the hub interface with the runtime type system by name.
 */
#include "framework/periphery/storage/IDataSourceHub.h"

CREAMLINE_TYPE(Modules::Atrium::Storage::IDataSourceHub, "Modules.Atrium.Storage.IDataSourceHub") { b.Interface(); }
