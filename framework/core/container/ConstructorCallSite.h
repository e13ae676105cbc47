#pragma once

#include <vector>

#include "framework/core/container/ICallSite.h"
#include "framework/core/container/ICallSiteVisitor.h"

namespace Modules::Atrium::Ioc {

// Construction through the chosen public constructor; each parameter is resolved at run time.
class ConstructorCallSite final : public ICallSite {
public:
    explicit ConstructorCallSite(System::Type::ConstructorInfo constructorInfo)
        : constructorInfo(std::move(constructorInfo)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Constructor; }
    ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) override {
        return visitor.VisitConstructorCallSite(*this, scope);
    }
    const System::Type::ConstructorInfo& ConstructorInfo() const { return constructorInfo; }
    // The parameter types, in order.
    const std::vector<const System::Type*>& ServiceTypes() const { return constructorInfo.parameters; }

private:
    System::Type::ConstructorInfo constructorInfo;
};

}  // namespace Modules::Atrium::Ioc
