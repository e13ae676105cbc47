#pragma once

#include "framework/core/container/CallSiteKind.h"
#include "framework/core/container/ObjectRef.h"

namespace Modules::Atrium::Ioc {

class ICallSiteVisitor;
class ServiceProviderEngineScope;

// A resolution plan: built once per registration, run by a visitor in a scope.
class ICallSite {
public:
    virtual ~ICallSite() = default;
    virtual CallSiteKind Kind() const = 0;
    virtual ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) = 0;
};

}  // namespace Modules::Atrium::Ioc
