/*
 * Registers the ad event contract with the runtime type system as an interface.
 */
#include "framework/core/contracts/IEventAds.h"

CREAMLINE_TYPE(Modules::Advertising::IEventAds, "Modules.Advertising.IEventAds") {
    b.Interface();
}
