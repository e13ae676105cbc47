/*
 * Registers the three event logger contracts as separate interfaces without bases, so that a type
 * can list just the forms it supports.
 */
#include "framework/core/contracts/IEventLogger.h"

CREAMLINE_TYPE(Modules::General::Abstraction::IEventLogger, "Modules.General.Abstraction.IEventLogger") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::Abstraction::ITypedEventLogger, "Modules.General.Abstraction.ITypedEventLogger") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::Abstraction::IMultipleTypedEventLogger, "Modules.General.Abstraction.IMultipleTypedEventLogger") {
    b.Interface();
}
