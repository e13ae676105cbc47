/*
 * Registers the game-information contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IAdvertisingNecessaryInfo.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAdvertisingNecessaryInfo, "Modules.General.Abstraction.IAdvertisingNecessaryInfo") {
    b.Interface();
}
