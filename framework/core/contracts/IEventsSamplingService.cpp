/*
 * Registers the events sampling contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IEventsSamplingService.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IEventsSamplingService, "Modules.General.Abstraction.IEventsSamplingService") {
    b.Interface();
}
