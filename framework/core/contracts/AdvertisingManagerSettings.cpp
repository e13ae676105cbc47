/*
 * Registers the settings record under its dotted name with its interface and default constructor.
 */
#include "framework/core/contracts/AdvertisingManagerSettings.h"

CREAMLINE_TYPE(Modules::Advertising::AdvertisingManagerSettings, "Modules.Advertising.AdvertisingManagerSettings") {
    b.Implements<Modules::General::Abstraction::IAdvertisingManagerSettings>().Constructor<>();
}
