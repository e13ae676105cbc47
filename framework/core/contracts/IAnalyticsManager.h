/*
 * Merges the untyped, single-type and multiple-type forms of event sending and user-property
 * setting into one interface. It adds no methods of its own.
 */
#pragma once

#include "framework/core/contracts/IEventLogger.h"
#include "framework/core/contracts/IUserPropertySetter.h"
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// The using declarations are needed because a name found in several bases is ambiguous before
// overloads are compared; without them SendEvent could not be called through this type.
class IAnalyticsManager : public virtual IEventLogger,
                          public virtual ITypedEventLogger,
                          public virtual IMultipleTypedEventLogger,
                          public virtual IUserPropertySetter,
                          public virtual ITypedUserPropertySetter,
                          public virtual IMultipleTypedUserPropertySetter {
public:
    using IEventLogger::SendEvent;
    using ITypedEventLogger::SendEvent;
    using IMultipleTypedEventLogger::SendEvent;
    using IUserPropertySetter::SetUserProperty;
    using ITypedUserPropertySetter::SetUserProperty;
    using IMultipleTypedUserPropertySetter::SetUserProperty;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IAnalyticsManager);
