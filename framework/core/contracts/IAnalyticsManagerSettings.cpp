/*
 * Registers the analytics settings contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IAnalyticsManagerSettings.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAnalyticsManagerSettings, "Modules.General.Abstraction.IAnalyticsManagerSettings") {
    b.Interface();
}
