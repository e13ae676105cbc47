/*
 * Registers the processor contract as an interface over the result notifier and the untyped and
 * single-type loggers and setters; the multiple-type forms are not among its bases.
 */
#include "framework/core/contracts/IAnalyticsProcessor.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IAnalyticsProcessor, "Modules.General.Abstraction.IAnalyticsProcessor") {
    b.Interface()
        .Implements<Modules::General::ServicesInitialization::IInitializationResultNotifier>()
        .Implements<Modules::General::Abstraction::IEventLogger>()
        .Implements<Modules::General::Abstraction::ITypedEventLogger>()
        .Implements<Modules::General::Abstraction::IUserPropertySetter>()
        .Implements<Modules::General::Abstraction::ITypedUserPropertySetter>();
}
