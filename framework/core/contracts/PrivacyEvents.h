#pragma once

#include "framework/core/events/IEvent.h"

namespace Modules::General::Abstraction {

// The player's personal data were deleted.
class PrivacyPersonalDataDeletingDetected : public Atrium::Ioc::IEvent {};

// The first consent popup can be shown.
class PrivacyFirstGdprPopupReadyToShow : public Atrium::Ioc::IEvent {};

}  // namespace Modules::General::Abstraction
