/*
 * Registers the game's analytics contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IAnalytics.h"

CREAMLINE_TYPE(Tarv::IAnalytics, "Tarv.IAnalytics") {
    b.Interface();
}
