#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "framework/core/container/IServiceScope.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Ioc {

class ICallSiteVisitor;
class ScopedCallSite;
class ServiceProviderEngine;

// A resolution scope: holds the scoped objects it made (the root scope also the singletons) and
// the disposable objects it tracks, and disposes them, newest first, when it is disposed.
class ServiceProviderEngineScope final : public IServiceScope {
public:
    // A child scope keeps its engine alive; the root scope (owned by the engine) passes no owner.
    ServiceProviderEngineScope(ServiceProviderEngine& engine, std::shared_ptr<ServiceProviderEngine> owner);
    ~ServiceProviderEngineScope() override;

    // The engine, so lookups through it resolve in the root scope.
    std::shared_ptr<IServiceContainer> ServiceContainer() override;
    // ObjectDisposedException ("IServiceProvider") once disposed.
    ObjectPtr GetService(const System::Type& serviceType) override;
    // Disposes every tracked object, newest first; when some fail, the rest are still disposed and
    // one AggregateException with every failure, in order, leaves afterwards. A second call does nothing.
    void Dispose() override;

    ServiceProviderEngine& Engine() const noexcept { return *engine; }
    bool IsDisposed() const noexcept { return isDisposed.load(std::memory_order_acquire); }

    // The object cached under the plan's key, else made by its inner plan under this scope's lock,
    // tracked for disposal and cached. A singleton plan also publishes it for lock-free reads.
    ObjectPtr Resolve(ScopedCallSite& callSite, ICallSiteVisitor& visitor);
    // Tracks a disposable object (not the scope itself), given at its part of `type`; answers it unchanged.
    ObjectPtr CaptureDisposable(ObjectPtr service, const System::Type& type);

private:
    void CaptureDisposableLocked(std::shared_ptr<System::IDisposable> disposable);
    std::shared_ptr<System::IDisposable> AsDisposable(const ObjectPtr& service,
                                                      const System::Type& type) const;

    std::atomic<bool> isDisposed{false};
    std::vector<std::shared_ptr<System::IDisposable>> disposables;
    std::unordered_map<const System::Type*, ObjectPtr> resolvedServices;
    std::recursive_mutex resolvedServicesLock;
    ServiceProviderEngine* engine;
    std::shared_ptr<ServiceProviderEngine> owner;
};

}  // namespace Modules::Atrium::Ioc

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Ioc::ServiceProviderEngineScope);
