#pragma once

#include <memory>

#include "framework/core/container/ICallSite.h"
#include "framework/core/container/ICallSiteVisitor.h"

namespace Modules::Atrium::Ioc {

// Answers an object given at registration. The built-in registrations answer the engine through a
// weak reference, so the engine does not own itself.
class ConstantCallSite final : public ICallSite {
public:
    explicit ConstantCallSite(ObjectPtr implementationInstance)
        : implementationInstance(std::move(implementationInstance)) {}
    explicit ConstantCallSite(std::weak_ptr<void> owner) : weakInstance(std::move(owner)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Constant; }
    ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) override {
        return visitor.VisitConstantCallSite(*this, scope);
    }
    ObjectPtr ImplementationInstance() const {
        return implementationInstance != nullptr ? implementationInstance : weakInstance.lock();
    }

private:
    ObjectPtr implementationInstance;
    std::weak_ptr<void> weakInstance;
};

}  // namespace Modules::Atrium::Ioc
