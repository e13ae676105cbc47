#pragma once

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/container/ScopedCallSite.h"

namespace Modules::Atrium::Ioc {

class ServiceEntity;

// One object in the engine's root scope, whatever scope asks. The root scope owns the object; once
// it exists the plan keeps weak views of it (at its own part and at each abstraction's part), so
// that later resolutions take no lock.
class SingletonCallSite final : public ScopedCallSite {
public:
    SingletonCallSite(std::unique_ptr<ICallSite> callSite, const ServiceEntity& entity);

    CallSiteKind Kind() const override { return CallSiteKind::Singleton; }
    ObjectPtr Accept(ICallSiteVisitor& visitor, ServiceProviderEngineScope& scope) override {
        if (published.load(std::memory_order_acquire)) {
            if (ObjectPtr value = resolved.lock()) return value;
        }
        return visitor.VisitSingletonCallSite(*this, scope);
    }

    // The object at its part of `abstraction` once it exists; none otherwise.
    ObjectPtr TryGetPublished(const System::Type& abstraction) const {
        if (!published.load(std::memory_order_acquire)) return nullptr;
        for (const auto& [type, view] : views) {
            if (type == &abstraction) return view.lock();
        }
        return nullptr;
    }

    // Called under the root scope's lock when the object is known; only the first call counts.
    void Publish(const ObjectPtr& value);

private:
    const ServiceEntity* entity;
    std::atomic<bool> published{false};
    std::weak_ptr<void> resolved;
    std::vector<std::pair<const System::Type*, std::weak_ptr<void>>> views;
};

}  // namespace Modules::Atrium::Ioc
