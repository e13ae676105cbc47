/*
 * Registers the privacy contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IPrivacyManager.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IPrivacyManager, "Modules.General.Abstraction.IPrivacyManager") {
    b.Interface();
}
