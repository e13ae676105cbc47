/*
 * Registers the three property-setter contracts as separate interfaces. None is declared as
 * implementing another, just as the C++ classes share no base.
 */
#include "framework/core/contracts/IUserPropertySetter.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IUserPropertySetter, "Modules.General.Abstraction.IUserPropertySetter") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::Abstraction::ITypedUserPropertySetter, "Modules.General.Abstraction.ITypedUserPropertySetter") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::Abstraction::IMultipleTypedUserPropertySetter, "Modules.General.Abstraction.IMultipleTypedUserPropertySetter") {
    b.Interface();
}
