/*
 * Registers the localization contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/ILocalizationManager.h"

CREAMLINE_TYPE(Modules::General::Abstraction::ILocalizationManager, "Modules.General.Abstraction.ILocalizationManager") {
    b.Interface();
}
