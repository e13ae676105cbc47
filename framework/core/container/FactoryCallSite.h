#pragma once

#include "framework/core/container/ICallSite.h"
#include "framework/core/container/ICallSiteVisitor.h"
#include "framework/core/container/ServiceFactory.h"

namespace Modules::Atrium::Ioc {

// Calls the registration's factory with the resolving scope.
class FactoryCallSite final : public ICallSite {
public:
    FactoryCallSite(ServiceFactory implementationFactory, const System::Type& implementationType)
        : implementationFactory(std::move(implementationFactory)), implementationType(&implementationType) {}

    CallSiteKind Kind() const override { return CallSiteKind::Factory; }
    ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) override {
        return visitor.VisitFactoryCallSite(*this, scope);
    }
    const ServiceFactory& ImplementationFactory() const { return implementationFactory; }
    // The factory's object is answered at its part of this type.
    const System::Type& ImplementationType() const { return *implementationType; }

private:
    ServiceFactory implementationFactory;
    const System::Type* implementationType;
};

}  // namespace Modules::Atrium::Ioc
