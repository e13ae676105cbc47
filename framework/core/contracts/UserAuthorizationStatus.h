/*
 * Lists the states of a user's authorization under explicit numbers.
 */
#pragma once

#include <cstdint>

namespace Modules::General::Abstraction {

enum class UserAuthorizationStatus : std::int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

}  // namespace Modules::General::Abstraction
