/*
 * Registers the AB-test service as an interface without a constructor.
 */
#include "framework/core/contracts/IAbTestService.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAbTestService, "Modules.General.Abstraction.IAbTestService") {
    b.Interface();
}
