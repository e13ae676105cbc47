/*
 * Registers the tracking authorization contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IAtTrackingManager.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAtTrackingManager, "Modules.General.Abstraction.IAtTrackingManager") {
    b.Interface();
}
