/*
 * Tells which of two system popups is meant, or none.
 */
#pragma once

#include <cstdint>

namespace Modules::General::Abstraction {

enum class SystemPopupType : std::int32_t { None = 0, First = 1, Second = 2 };

}  // namespace Modules::General::Abstraction
