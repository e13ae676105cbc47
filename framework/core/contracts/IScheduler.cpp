/*
 * Registers the scheduler contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IScheduler.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IScheduler, "Modules.General.Abstraction.IScheduler") {
    b.Interface();
}
