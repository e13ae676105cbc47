/*
 * Wraps an inner call site and stores no resolved object, so each Accept goes to the visitor,
 * unlike SingletonCallSite, which can answer from its own views.
 */
#pragma once

#include <memory>

#include "framework/core/container/ICallSite.h"
#include "framework/core/container/ICallSiteVisitor.h"

namespace Modules::Atrium::Ioc {

// A new object on every resolution.
class TransientCallSite final : public ICallSite {
public:
    TransientCallSite(std::unique_ptr<ICallSite> callSite, const System::Type& implementationType)
        : callSite(std::move(callSite)), implementationType(&implementationType) {}

    CallSiteKind Kind() const override { return CallSiteKind::Transient; }
    ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) override {
        return visitor.VisitTransientCallSite(*this, scope);
    }
    ICallSite& CallSite() const { return *callSite; }
    const System::Type& ImplementationType() const { return *implementationType; }

private:
    std::unique_ptr<ICallSite> callSite;
    // Not owned: the type given to the constructor must outlive this call site.
    const System::Type* implementationType;
};

}  // namespace Modules::Atrium::Ioc
