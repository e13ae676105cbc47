/*
 * Registers the sub-service start-up contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IInitializable.h"

CREAMLINE_TYPE(Modules::General::ServicesInitialization::IInitializable, "Modules.General.ServicesInitialization.IInitializable") {
    b.Interface();
}
