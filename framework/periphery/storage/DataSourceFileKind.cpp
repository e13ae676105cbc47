/*
 * Registers the three file kinds with the runtime's type system under text names equal to their
 * enumerator names.
 */
#include "framework/periphery/storage/DataSourceFileKind.h"

CREAMLINE_TYPE(Modules::Atrium::Storage::DataSourceFileKind, "Modules.Atrium.Storage.DataSourceFileKind") {
    using Modules::Atrium::Storage::DataSourceFileKind;
    b.Value("Actual", DataSourceFileKind::Actual)
        .Value("Backup", DataSourceFileKind::Backup)
        .Value("Temp", DataSourceFileKind::Temp);
}
