#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "framework/core/container/CallSiteFactory.h"
#include "framework/core/container/CallSiteResolver.h"
#include "framework/core/container/IServiceContainer.h"
#include "framework/core/container/ServiceContainerOptions.h"
#include "framework/core/container/ServiceEntity.h"
#include "framework/core/container/ServiceEntityCollection.h"
#include "framework/core/container/ServiceProviderEngineScope.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

class CallSiteChain;

// The container's engine: the registration tables, the plans and the root scope.
//
// Locks: `implementationsLock` guards both tables for every change; readers of the bindings see
// an immutable published copy, so a resolution takes no lock to find its registration. Plans are
// built under one engine-wide plan lock (re-entrant: a plan may be built again for itself while a
// cycle is found), never while the tables' lock is held. A scope's lock may be held while a plan
// is built or the root scope's lock is taken, never the reverse.
class ServiceProviderEngine final : public IServiceContainer {
public:
    static std::shared_ptr<ServiceProviderEngine> Create(std::shared_ptr<ServiceContainerOptions> options);
    ~ServiceProviderEngine() override;

    std::int32_t Count() const override;
    void AddService(const IServiceDescriptor& descriptor) override;
    bool RemoveService(const IServiceDescriptor& descriptor) override;
    // Resolves in the root scope.
    ObjectPtr GetService(const System::Type& serviceType) override;
    std::shared_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    // The object for the type, at its part of that type; none when nothing answers it.
    ObjectPtr GetService(const System::Type& serviceType, ServiceProviderEngineScope& scope);
    ICallSite& GetServiceCallSite(ServiceEntity& entity, ServiceProviderEngineScope& scope,
                                  CallSiteChain* chain);
    // The entities bound to an abstraction; on a miss, gathered from the registrations and recorded,
    // even when empty. The reference stays valid while the engine lives.
    const ServiceEntityCollection& GetServiceEntityCollection(const System::Type& abstraction);

    const ServiceContainerOptions& Options() const noexcept { return *options; }
    ServiceProviderEngineScope& RootScope() noexcept { return *rootScope; }
    bool IsDisposed() const noexcept { return isDisposed.load(std::memory_order_acquire); }
    std::shared_ptr<ServiceProviderEngine> Self() const { return self.lock(); }

private:
    // One published state of the bindings: the map, and an open-addressing index over it for
    // lookups without locks. Never changed once published.
    struct BindingsTable {
        std::unordered_map<const System::Type*, ServiceEntityCollection> map;
        std::vector<std::pair<const System::Type*, const ServiceEntityCollection*>> slots;
        unsigned shift = 64;

        void BuildIndex();
        const ServiceEntityCollection* Find(const System::Type* type) const noexcept {
            if (slots.empty()) return nullptr;
            const std::size_t mask = slots.size() - 1;
            std::size_t i = Slot(type);
            while (true) {
                const auto& slot = slots[i];
                if (slot.first == type) return slot.second;
                if (slot.first == nullptr) return nullptr;
                i = (i + 1) & mask;
            }
        }
        std::size_t Slot(const System::Type* type) const noexcept {
            return static_cast<std::size_t>(
                (reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> shift);
        }
    };

    explicit ServiceProviderEngine(std::shared_ptr<ServiceContainerOptions> options);
    void AddBuiltIn(const System::Type& abstraction, const std::shared_ptr<void>& part);
    // Runs the entity's plan and answers the object at its part of `abstraction`.
    ObjectPtr Resolve(ServiceEntity& entity, const System::Type& abstraction,
                      ServiceProviderEngineScope& scope);
    // Lets go of the registered instances (after disposal), breaking the cycle of an instance that
    // keeps the container it is registered in.
    void ReleaseInstances() noexcept;
    // Publishes a new bindings table; the old ones stay readable until the engine is gone.
    void PublishLocked(std::unique_ptr<BindingsTable> table);
    void CheckDisposed() const;

    CallSiteFactory callSiteFactory;
    CallSiteResolver callSiteResolver;
    mutable std::mutex implementationsLock;
    std::unordered_map<const System::Type*, std::shared_ptr<ServiceEntity>> implementations;
    std::vector<std::shared_ptr<ServiceEntity>> implementationsInOrder;
    std::atomic<const BindingsTable*> bindings{nullptr};
    std::vector<std::unique_ptr<const BindingsTable>> bindingsVersions;
    std::atomic<bool> isDisposed{false};
    std::shared_ptr<ServiceContainerOptions> options;
    std::unique_ptr<ServiceProviderEngineScope> rootScope;
    std::recursive_mutex planLock;
    std::weak_ptr<ServiceProviderEngine> self;
};

}  // namespace Modules::Atrium::Ioc

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Ioc::ServiceProviderEngine);
