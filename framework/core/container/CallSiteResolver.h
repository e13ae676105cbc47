/*
 * Declares the visitor that turns a resolution plan into an object: a plan's Accept calls the
 * matching override with itself and the scope, and the override answers the object. The class
 * declares no fields, so whatever must be remembered between resolutions has to live in the call
 * site or the scope.
 */
#pragma once

#include "framework/core/container/ICallSiteVisitor.h"

namespace Modules::Atrium::Ioc {

// Runs resolution plans in a scope.
class CallSiteResolver final : public ICallSiteVisitor {
public:
    ObjectPtr VisitTransientCallSite(TransientCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectPtr VisitScopedCallSite(ScopedCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectPtr VisitSingletonCallSite(SingletonCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectPtr VisitActivatorCallSite(ActivatorCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectPtr VisitConstructorCallSite(ConstructorCallSite& callSite,
                                       ServiceProviderEngineScope& scope) override;
    ObjectPtr VisitConstantCallSite(ConstantCallSite& callSite, ServiceProviderEngineScope& scope) override;
    ObjectPtr VisitFactoryCallSite(FactoryCallSite& callSite, ServiceProviderEngineScope& scope) override;
};

}  // namespace Modules::Atrium::Ioc
