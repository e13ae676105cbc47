/*
 * Registers the factory interface with the runtime type system by name.
 */
#include "framework/periphery/storage/IDataSourceFactory.h"

CREAMLINE_TYPE(Modules::Atrium::Storage::IDataSourceFactory, "Modules.Atrium.Storage.IDataSourceFactory") { b.Interface(); }
