/*
 * Registers the sound manager with the runtime type system as an interface.
 */
#include "framework/core/contracts/ISoundManager.h"

CREAMLINE_TYPE(Modules::General::Abstraction::ISoundManager, "Modules.General.Abstraction.ISoundManager") {
    b.Interface();
}
