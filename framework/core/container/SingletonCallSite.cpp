/*
 * Fills the weak views once, then opens them to lock-free readers; a null value leaves the call
 * site unpublished.
 */
#include "framework/core/container/SingletonCallSite.h"

#include "framework/core/container/ServiceEntity.h"

namespace Modules::Atrium::Ioc {

SingletonCallSite::SingletonCallSite(std::unique_ptr<ICallSite> callSite, const ServiceEntity& entity)
    : ScopedCallSite(std::move(callSite), *entity.ImplementationType), entity(&entity) {}

void SingletonCallSite::Publish(const ObjectPtr& value) {
    if (published.load(std::memory_order_relaxed) || value == nullptr) return;
    resolved = value;
    views.emplace_back(entity->ImplementationType, value);
    for (const ServiceBinding& binding : entity->Bindings) {
        views.emplace_back(binding.Type, entity->CastTo(*binding.Type, value));
    }
    // Must stay last: the release store pairs with the acquire loads in the header, so a reader
    // that sees true also sees complete views.
    published.store(true, std::memory_order_release);
}

}  // namespace Modules::Atrium::Ioc
