#pragma once

#include <cstdint>

namespace Modules::General::Abstraction {

// Result of an ad request.
enum class AdActionResultType : std::int32_t { Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4 };

const char* ToString(AdActionResultType result);

}  // namespace Modules::General::Abstraction
