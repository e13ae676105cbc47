/*
 * Registers the untyped data source class with the runtime as an interface.
 */
#include "framework/periphery/storage/IDataSource.h"

CREAMLINE_TYPE(Modules::Atrium::Storage::IDataSource<void>, "Modules.Atrium.Storage.IDataSource") { b.Interface(); }
