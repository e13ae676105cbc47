#pragma once

#include <cstdint>

#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// Whether a file data source keeps the previous version of its file beside the current one.
enum class DataSourceBackupMode : std::int32_t { Disabled = 0, KeepPreviousCopy = 1 };

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::DataSourceBackupMode);
