#pragma once

#include <memory>

#include "framework/core/container/ICallSite.h"
#include "framework/core/container/ICallSiteVisitor.h"

namespace Modules::Atrium::Ioc {

// Answers an object given at registration through a weak reference: the registration holds a
// registered instance (until the container is disposed), and the built-in registrations answer
// the engine, which does not own itself. An object that lives in an engine object
// (WeakEngineObject.h) answers none once that object is destroyed.
class ConstantCallSite final : public ICallSite {
public:
    ConstantCallSite(const ObjectPtr& implementationInstance, const System::Type& implementationType)
        : weakInstance(implementationInstance), implementationType(&implementationType) {}
    explicit ConstantCallSite(std::weak_ptr<void> owner) : weakInstance(std::move(owner)) {}

    CallSiteKind Kind() const override { return CallSiteKind::Constant; }
    ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) override {
        return visitor.VisitConstantCallSite(*this, scope);
    }
    ObjectPtr ImplementationInstance() const { return weakInstance.lock(); }
    // The registration's class; null for the built-in registrations.
    const System::Type* ImplementationType() const noexcept { return implementationType; }

private:
    std::weak_ptr<void> weakInstance;
    const System::Type* implementationType = nullptr;
};

}  // namespace Modules::Atrium::Ioc
