/*
 * Registers the ad manager as an interface and declares its base notifier interface with it.
 */
#include "framework/core/contracts/IAdvertisingManager.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAdvertisingManager, "Modules.General.Abstraction.IAdvertisingManager") {
    b.Interface()
        .Implements<Modules::General::ServicesInitialization::IInitializationResultNotifier>();
}
