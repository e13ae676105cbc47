/*
 * Makes, caches and disposes the objects of one resolution scope. GetService hands the request to
 * the engine with this scope; a scoped plan then comes back through Resolve, which answers from
 * the cache or runs the inner plan. Cache and disposal list share one recursive lock, and Dispose
 * empties both under it.
 */
#include "framework/core/container/ServiceProviderEngineScope.h"

#include "framework/core/container/ScopedCallSite.h"
#include "framework/core/container/ServiceProviderEngine.h"
#include "framework/core/container/SingletonCallSite.h"
#include "runtime/Exceptions.h"

namespace Modules::Atrium::Ioc {

// A shared owner in the root scope would form a cycle, as the engine already owns that scope.
ServiceProviderEngineScope::ServiceProviderEngineScope(ServiceProviderEngine& engine,
                                                       std::shared_ptr<ServiceProviderEngine> owner)
    : engine(&engine), owner(std::move(owner)) {}

// Calls no Dispose: a scope dropped undisposed merely releases its references.
ServiceProviderEngineScope::~ServiceProviderEngineScope() = default;

// Null once the engine's last shared reference is gone, because Self locks a weak pointer.
std::shared_ptr<IServiceContainer> ServiceProviderEngineScope::ServiceContainer() {
    return engine->Self();
}

ObjectPtr ServiceProviderEngineScope::GetService(const System::Type& serviceType) {
    if (IsDisposed()) throw System::ObjectDisposedException("IServiceProvider");
    return engine->GetService(serviceType, *this);
}

void ServiceProviderEngineScope::Dispose() {
    std::vector<std::exception_ptr> errors;
    std::vector<std::shared_ptr<System::IDisposable>> disposed;
    std::unordered_map<const System::Type*, ObjectPtr> released;
    {
        std::lock_guard guard(resolvedServicesLock);
        if (isDisposed.load(std::memory_order_relaxed)) return;
        // Set before the loop, so a tracked object that calls back into Dispose on this thread
        // returns at the check above instead of starting a second pass.
        isDisposed.store(true, std::memory_order_release);
        for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) {
            try {
                (*it)->Dispose();
            } catch (...) {
                // With A, B, C tracked in that order and C and A failing, B is still disposed and
                // the errors hold C, then A.
                errors.push_back(std::current_exception());
            }
        }
        disposed.swap(disposables);
        released.swap(resolvedServices);
    }
    // The objects are released outside the lock.
    disposed.clear();
    released.clear();
    if (!errors.empty()) throw System::AggregateException(std::move(errors));
}

ObjectPtr ServiceProviderEngineScope::Resolve(ScopedCallSite& callSite, ICallSiteVisitor& visitor) {
    // Held while the object is built, so two threads cannot both build for one key; it is
    // recursive because the inner plan may resolve further services in this scope.
    std::lock_guard guard(resolvedServicesLock);
    auto found = resolvedServices.find(&callSite.CacheKey());
    ObjectPtr service;
    if (found != resolvedServices.end()) {
        service = found->second;
    } else {
        service = callSite.CallSite().Accept(visitor, *this);
        // Dependencies cached by the inner plan were tracked before this object, so the reverse
        // order of Dispose reaches this object first.
        CaptureDisposableLocked(AsDisposable(service, callSite.CacheKey()));
        resolvedServices.emplace(&callSite.CacheKey(), service);
    }
    // Runs on a cache hit too, so a singleton plan that finds its key already filled is also
    // published.
    if (callSite.Kind() == CallSiteKind::Singleton)
        static_cast<SingletonCallSite&>(callSite).Publish(service);
    return service;
}

ObjectPtr ServiceProviderEngineScope::CaptureDisposable(ObjectPtr service, const System::Type& type) {
    if (auto disposable = AsDisposable(service, type)) {
        std::lock_guard guard(resolvedServicesLock);
        CaptureDisposableLocked(std::move(disposable));
    }
    return service;
}

std::shared_ptr<System::IDisposable> ServiceProviderEngineScope::AsDisposable(
    const ObjectPtr& service, const System::Type& type) const {
    if (service == nullptr) return nullptr;
    std::shared_ptr<System::IDisposable> disposable = type.AsDisposable(service);
    // Tracking itself would make the scope hold a reference to itself and call its own Dispose.
    if (disposable.get() == static_cast<const System::IDisposable*>(this)) return nullptr;
    return disposable;
}

// The caller must hold resolvedServicesLock; null means there is nothing to track.
void ServiceProviderEngineScope::CaptureDisposableLocked(std::shared_ptr<System::IDisposable> disposable) {
    if (disposable != nullptr) disposables.push_back(std::move(disposable));
}

}  // namespace Modules::Atrium::Ioc

CREAMLINE_TYPE(Modules::Atrium::Ioc::ServiceProviderEngineScope,
               "Modules.Atrium.Ioc.ServiceProviderEngineScope") {
    b.Implements<Modules::Atrium::Ioc::IServiceScope>();
}
