#pragma once

#include <cstdint>

#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// Where a data source keeps its files.
enum class StorageScope : std::int32_t { Undefined = 0, Roaming = 1, Local = 2, Cache = 3 };

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::StorageScope);
