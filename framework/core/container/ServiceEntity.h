#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/container/IServiceDescriptor.h"
#include "framework/core/container/ServiceTypes.h"

namespace Modules::Atrium::Ioc {

class ICallSite;

// The container's record of one registration.
class ServiceEntity {
public:
    explicit ServiceEntity(const IServiceDescriptor& descriptor);
    ServiceEntity(ServiceLifetime lifetime, std::vector<ServiceBinding> bindings,
                  const System::Type* implementationType, ServiceObject implementationInstance,
                  ServiceFactory implementationFactory);
    ~ServiceEntity();
    ServiceEntity(const ServiceEntity&) = delete;
    ServiceEntity& operator=(const ServiceEntity&) = delete;

    const ServiceLifetime Lifetime;
    const std::vector<ServiceBinding> Bindings;
    const System::Type* const ImplementationType;
    // Cleared by ReleaseInstance; read only under the engine's locks.
    ServiceObject ImplementationInstance;
    const ServiceFactory ImplementationFactory;

    // Whether the registration was given an instance (also after ReleaseInstance).
    bool HasInstance() const noexcept { return hasInstance; }
    // Lets go of the given instance (the disposed container's last hold on it) by moving it to
    // `released`, so the caller drops it outside the engine's locks. A plan made for it answers
    // none from then on.
    void ReleaseInstance(std::vector<ObjectPtr>& released);

    // The resolution plan: none until first built, then kept. Reading needs no lock.
    ICallSite* CallSite() const noexcept { return callSite.load(std::memory_order_acquire); }
    // Stores the plan once; the engine calls it under its plan lock.
    void SetCallSite(std::unique_ptr<ICallSite> plan);

    bool ContainsServiceAbstraction(const System::Type& type) const;
    bool TryGetServiceAbstraction(const System::Type& type, ServiceBinding& binding) const;
    // Searches the bindings from the last to the first; InvalidCastException when none matches.
    ServiceBinding GetServiceAbstraction(const System::Type& type) const;
    bool EqualsTo(const IServiceDescriptor& descriptor) const;
    // Consistency check of the description (ArgumentNullException, ArgumentException, InvalidCastException).
    void Validate() const;

    // Checks that the registration can only hand out objects of the types it names and prepares the
    // casts to its abstractions (InvalidCastException, ArgumentException otherwise). Run once, before
    // the registration is published.
    void Prepare();
    // The instance at its implementation-type part (after Prepare, until ReleaseInstance).
    const ObjectPtr& InstanceValue() const noexcept { return instanceValue; }
    // An object made for this registration (at its implementation-type part), moved to the part of
    // the asked abstraction.
    ObjectPtr CastTo(const System::Type& abstraction, ObjectPtr value) const;

private:
    // The cast to one abstraction. An object made by the implementation type's own constructor is
    // exactly of that class, so the distance between its two parts is fixed: it is learnt from the
    // first cast and then applied without touching the reference count.
    struct Cast {
        const System::Type* type = nullptr;
        CastPath path;
        std::atomic<std::ptrdiff_t> offset{unknownOffset};
    };
    static constexpr std::ptrdiff_t unknownOffset = PTRDIFF_MIN;

    std::atomic<ICallSite*> callSite{nullptr};
    std::unique_ptr<ICallSite> ownedCallSite;
    ObjectPtr instanceValue;
    std::unique_ptr<Cast[]> casts;
    std::size_t castCount = 0;
    bool constructed = false;
    const bool hasInstance;
};

}  // namespace Modules::Atrium::Ioc
