/*
 * Registers the advertising identifier contract as an interface without a constructor.
 */
#include "framework/core/contracts/IAdvertisingIdentifier.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAdvertisingIdentifier,
               "Modules.General.Abstraction.IAdvertisingIdentifier") {
    b.Interface();
}
