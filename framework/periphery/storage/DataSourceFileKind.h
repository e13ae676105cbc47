#pragma once

#include <cstdint>

#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The files of a file data source: the current version, the one before it, and the one being
// written during a save.
enum class DataSourceFileKind : std::int32_t { Actual = 0, Backup = 1, Temp = 2 };

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::DataSourceFileKind);
