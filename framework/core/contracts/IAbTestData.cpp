/*
 * Registers the marker as an interface, with no constructor declared.
 */
#include "framework/core/contracts/IAbTestData.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAbTestData, "Modules.General.Abstraction.IAbTestData") {
    b.Interface();
}
