/*
 * Double dispatch over resolution plans: a call site's Accept calls the method here that takes its
 * own class, so a visitor gets the concrete type without a cast. A new kind of call site needs a
 * new method here, which CallSiteResolver must then implement, since the methods are pure virtual.
 */
#pragma once

#include "framework/core/container/ObjectRef.h"

namespace Modules::Atrium::Ioc {

// Forward declarations suffice for reference parameters; the call site headers include this one,
// so including them here would be circular.
class TransientCallSite;
class ScopedCallSite;
class SingletonCallSite;
class ActivatorCallSite;
class ConstructorCallSite;
class ConstantCallSite;
class FactoryCallSite;
class ServiceProviderEngineScope;

class ICallSiteVisitor {
public:
    virtual ~ICallSiteVisitor() = default;
    virtual ObjectPtr VisitTransientCallSite(TransientCallSite& callSite,
                                             ServiceProviderEngineScope& scope) = 0;
    virtual ObjectPtr VisitScopedCallSite(ScopedCallSite& callSite, ServiceProviderEngineScope& scope) = 0;
    virtual ObjectPtr VisitSingletonCallSite(SingletonCallSite& callSite,
                                             ServiceProviderEngineScope& scope) = 0;
    virtual ObjectPtr VisitActivatorCallSite(ActivatorCallSite& callSite,
                                             ServiceProviderEngineScope& scope) = 0;
    virtual ObjectPtr VisitConstructorCallSite(ConstructorCallSite& callSite,
                                               ServiceProviderEngineScope& scope) = 0;
    virtual ObjectPtr VisitConstantCallSite(ConstantCallSite& callSite,
                                            ServiceProviderEngineScope& scope) = 0;
    virtual ObjectPtr VisitFactoryCallSite(FactoryCallSite& callSite, ServiceProviderEngineScope& scope) = 0;
};

}  // namespace Modules::Atrium::Ioc
