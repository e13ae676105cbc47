/*
 * Registers the combined analytics contract as an interface over six logger and user-property
 * contracts.
 */
#include "framework/core/contracts/IAnalyticsManager.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAnalyticsManager, "Modules.General.Abstraction.IAnalyticsManager") {
    // These entries repeat the C++ bases by hand; a base added in the header needs one here too,
    // or the runtime description falls out of step.
    b.Interface()
        .Implements<Modules::General::Abstraction::IEventLogger>()
        .Implements<Modules::General::Abstraction::ITypedEventLogger>()
        .Implements<Modules::General::Abstraction::IMultipleTypedEventLogger>()
        .Implements<Modules::General::Abstraction::IUserPropertySetter>()
        .Implements<Modules::General::Abstraction::ITypedUserPropertySetter>()
        .Implements<Modules::General::Abstraction::IMultipleTypedUserPropertySetter>();
}
