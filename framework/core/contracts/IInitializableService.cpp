/*
 * Registers the start-up queue step with the runtime type system as an interface.
 */
#include "framework/core/contracts/IInitializableService.h"

CREAMLINE_TYPE(Modules::General::InitializationQueue::IInitializableService, "Modules.General.InitializationQueue.IInitializableService") {
    b.Interface();
}
