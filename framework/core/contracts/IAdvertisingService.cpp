/*
 * Registers the ad service contract as an interface whose runtime base, IInitializable, matches
 * its C++ base.
 */
#include "framework/core/contracts/IAdvertisingService.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAdvertisingService, "Modules.General.Abstraction.IAdvertisingService") {
    b.Interface()
        .Implements<Modules::General::ServicesInitialization::IInitializable>();
}
