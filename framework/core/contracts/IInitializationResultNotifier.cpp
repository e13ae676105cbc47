/*
 * Registers the batch result notifier with the runtime type system as an interface.
 */
#include "framework/core/contracts/IInitializationResultNotifier.h"

CREAMLINE_TYPE(Modules::General::ServicesInitialization::IInitializationResultNotifier, "Modules.General.ServicesInitialization.IInitializationResultNotifier") {
    b.Interface();
}
