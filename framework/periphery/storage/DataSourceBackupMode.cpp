/*
 * Registers the backup modes with the type registry, giving each value the name of its enumerator.
 */
#include "framework/periphery/storage/DataSourceBackupMode.h"

CREAMLINE_TYPE(Modules::Atrium::Storage::DataSourceBackupMode, "Modules.Atrium.Storage.DataSourceBackupMode") {
    using Modules::Atrium::Storage::DataSourceBackupMode;
    b.Value("Disabled", DataSourceBackupMode::Disabled).Value("KeepPreviousCopy", DataSourceBackupMode::KeepPreviousCopy);
}
