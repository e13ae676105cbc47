/*
 * Registers the back-end contract as an interface that can be initialized, log events and set user
 * properties.
 */
#include "framework/core/contracts/IAnalyticsService.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAnalyticsService, "Modules.General.Abstraction.IAnalyticsService") {
    b.Interface()
        .Implements<Modules::General::ServicesInitialization::IInitializable>()
        .Implements<Modules::General::Abstraction::IEventLogger>()
        .Implements<Modules::General::Abstraction::IUserPropertySetter>();
}
