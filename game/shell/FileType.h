#pragma once

#include <cstdint>

#include "runtime/Type.h"

namespace Tarv {

// The named files of the file store.
enum class FileType : std::int32_t { None = 0, Profile = 1, Localization = 2, Debug = 3 };

// "None", "Profile", "Localization", "Debug"; the number for any other value.
const char* ToString(FileType type);

}  // namespace Tarv

CREAMLINE_DECLARE_TYPE(Tarv::FileType);
