#pragma once

#include <cstdint>

namespace Modules::General::ServicesInitialization {

// Result of a service's initialization.
enum class InitializationStatus : std::int32_t { None = 0, Success = 1, Failed = 2, Warning = 3 };

// The value's name ("None", "Success", "Failed", "Warning"); the number as text for other values.
const char* ToString(InitializationStatus status);

}  // namespace Modules::General::ServicesInitialization
