/*
 * Holds a type and its constructor as one step of a resolution plan. A visitor that is accepted
 * here gets this object back under its concrete type and can then invoke the constructor.
 */
#pragma once

#include "framework/core/container/ICallSite.h"
#include "framework/core/container/ICallSiteVisitor.h"

namespace Modules::Atrium::Ioc {

// Construction through the type's parameterless constructor.
class ActivatorCallSite final : public ICallSite {
public:
    // Only the type's address is kept, so the type must outlive this object. The constructor is
    // held by value and does not depend on the caller's list.
    ActivatorCallSite(const System::Type& implementationType, System::Type::ConstructorInfo constructor)
        : implementationType(&implementationType), constructor(std::move(constructor)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Activator; }
    ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) override {
        return visitor.VisitActivatorCallSite(*this, scope);
    }
    const System::Type& ImplementationType() const { return *implementationType; }
    const System::Type::ConstructorInfo& Constructor() const { return constructor; }

private:
    const System::Type* implementationType;
    System::Type::ConstructorInfo constructor;
};

}  // namespace Modules::Atrium::Ioc
