/*
 * Registers the popup contract with the runtime's type data as an interface.
 */
#include "framework/core/contracts/ISystemPopupService.h"

CREAMLINE_TYPE(Modules::General::Abstraction::ISystemPopupService, "Modules.General.Abstraction.ISystemPopupService") {
    b.Interface();
}
