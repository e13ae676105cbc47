/*
 * Registers the data-state contract with the type system as an interface.
 */
#include "framework/core/datastate/IDataStateService.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IDataStateService,
               "Modules.General.Abstraction.IDataStateService") {
    b.Interface();
}
