/*
 * Registers the cross-promotion tracker with the runtime type system as an interface.
 */
#include "framework/core/contracts/ICrossPromoTracker.h"

CREAMLINE_TYPE(Modules::General::Abstraction::ICrossPromoTracker, "Modules.General.Abstraction.ICrossPromoTracker") {
    b.Interface();
}
