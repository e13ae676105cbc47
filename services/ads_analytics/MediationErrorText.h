#pragma once

#include <string>

#include "kits/mediation/AdInfo.h"

namespace Modules::Advertising {

// The error text of a failed load or display: the kit's message, " Info: " and its load-failure
// information.
std::string MediationErrorText(const Kits::Mediation::ErrorInfo& error);

}  // namespace Modules::Advertising
