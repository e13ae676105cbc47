/*
 * Wraps the plan that makes an object with the type it is cached under. It holds no object itself,
 * so one plan can serve many scopes.
 */
#pragma once

#include <memory>

#include "framework/core/container/ICallSite.h"
#include "framework/core/container/ICallSiteVisitor.h"

namespace Modules::Atrium::Ioc {

// One object per scope, cached under the registration's implementation type.
class ScopedCallSite : public ICallSite {
public:
    // Takes over the inner plan, which must not be null because CallSite() dereferences it
    // unchecked. The key is kept by address and must outlive this plan.
    ScopedCallSite(std::unique_ptr<ICallSite> callSite, const System::Type& cacheKey)
        : callSite(std::move(callSite)), cacheKey(&cacheKey) {}

    CallSiteKind Kind() const override { return CallSiteKind::Scope; }
    ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) override {
        return visitor.VisitScopedCallSite(*this, scope);
    }
    ICallSite& CallSite() const { return *callSite; }
    // The registration's implementation type.
    const System::Type& CacheKey() const { return *cacheKey; }

private:
    std::unique_ptr<ICallSite> callSite;
    const System::Type* cacheKey;
};

}  // namespace Modules::Atrium::Ioc
