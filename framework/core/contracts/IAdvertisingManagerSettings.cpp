/*
 * Registers the advertising settings contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IAdvertisingManagerSettings.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAdvertisingManagerSettings, "Modules.General.Abstraction.IAdvertisingManagerSettings") {
    b.Interface();
}
